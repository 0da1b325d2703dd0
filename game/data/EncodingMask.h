#pragma once
// The one-byte mask of the encoded text form. The table files, the encoded
// progress keys and the asset generator all use this constant; changing it
// makes every stored encoded value and shipped table unreadable.
constexpr unsigned char kEncodingMask = 0x5A;
