#pragma once
// How a label places its lines inside its width and its text inside its
// height.

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

}  // namespace engine
