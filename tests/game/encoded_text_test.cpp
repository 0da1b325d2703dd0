/*
 * Checks the text encoding of the data tables in both directions. A byte becomes eight '0' or '1'
 * characters, lowest bit first, after an exclusive or with kEncodingMask. The line functions are
 * tested first, with damaged and odd input, then splitLines, and last the whole-file functions,
 * which leave a given number of header lines readable.
 */
#include <gtest/gtest.h>

#include "data/EncodedText.h"
#include "data/EncodingMask.h"

namespace {

TEST(EncodedText, EncodesLeastSignificantBitFirstWithTheMask) {
  // The expected digits are built here by hand, because a round trip alone would also pass if both
  // directions used the same wrong bit order.
  const unsigned char byte = static_cast<unsigned char>('A') ^ kEncodingMask;
  std::string expected;
  for (int bit = 0; bit < 8; ++bit) expected.push_back((byte >> bit) & 1 ? '1' : '0');
  EXPECT_EQ(encodeLine("A"), expected);
}

TEST(EncodedText, RoundTripsEveryByteValue) {
  std::string all;
  for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
  std::string back;
  ASSERT_TRUE(decodeLine(encodeLine(all), back));
  EXPECT_EQ(back, all);

  ASSERT_TRUE(decodeLine(encodeLine(""), back));
  EXPECT_EQ(back, "");
}

TEST(EncodedText, CarriageReturnGroupIsSkipped) {
  std::string lf, crlf;
  ASSERT_TRUE(decodeLine(encodeLine("3,abc,7"), lf));
  ASSERT_TRUE(decodeLine(encodeLine("3,abc,7") + "\r", crlf));
  EXPECT_EQ(lf, "3,abc,7");
  EXPECT_EQ(crlf, lf);
}

TEST(EncodedText, DamagedLinesDecodeWholeBytesAndReportFalse) {
  const std::string good = encodeLine("ab");
  std::string out;
  // The 13 digits are 8 for 'a' and 5 left over. The whole byte is still delivered, so a caller
  // has to look at the result and not just at the text.
  EXPECT_FALSE(decodeLine(good.substr(0, 13), out));  // one byte and five stray digits
  EXPECT_EQ(out, "a");
  EXPECT_FALSE(decodeLine(good.substr(0, 7), out));
  EXPECT_EQ(out, "");
  EXPECT_FALSE(decodeLine(good + "0", out));  // a lone digit is no carriage return
  EXPECT_EQ(out, "ab");
}

TEST(EncodedText, NonBinaryDigitsReadLikeAtoi) {
  // '5' is a non-zero digit (bit set); 'x' and '0' read as zero.
  std::string viaFive = encodeLine("Q");
  std::string viaX = viaFive;
  for (char& c : viaFive) c = c == '1' ? '5' : c;
  for (char& c : viaX) c = c == '0' ? 'x' : c;
  std::string a, b;
  decodeLine(viaFive, a);
  decodeLine(viaX, b);
  EXPECT_EQ(a, "Q");
  EXPECT_EQ(b, "Q");
}

TEST(EncodedText, SplitLinesKeepsCarriageReturnsAndDropsEmptyTail) {
  struct Case {
    std::string text;
    std::vector<std::string_view> lines;
  };
  const Case cases[] = {
      {"", {}}, {"a", {"a"}}, {"a\n", {"a"}}, {"a\r\nb\r\n", {"a\r", "b\r"}}, {"a\n\nb", {"a", "", "b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitLines(c.text), c.lines) << c.text;
}

TEST(EncodedText, WholeFileRoundTripKeepsHeadersAndLineEnds) {
  const std::string plain = "Header,one\r\nHeader,two\r\n1,Worker,5\r\n\r\n2,Skater,7";
  const std::string encoded = encodeText(plain, 2);
  EXPECT_EQ(encoded.rfind("Header,one\r\nHeader,two\r\n", 0), 0u);
  const auto lines = splitLines(encoded);
  // Two headers, a row, a line holding only a carriage return, and a last row without a line end.
  ASSERT_EQ(lines.size(), 5u);
  std::string row;
  EXPECT_TRUE(decodeLine(lines[2], row));
  EXPECT_EQ(row, "1,Worker,5");
  EXPECT_EQ(lines[3], "\r");

  std::string back;
  EXPECT_TRUE(decodeText(encoded, 2, back));
  EXPECT_EQ(back, plain);
  // Four digits after the header do not make a byte, so the failure of one line reaches the result
  // for the whole file.
  EXPECT_FALSE(decodeText("h\n0101\n", 1, back));
}

}  // namespace
