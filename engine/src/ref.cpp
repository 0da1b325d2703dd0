#include "engine/ref.h"

namespace engine {

Ref::~Ref() {
  // Written through volatile: stores into an object being destroyed are
  // otherwise dropped as dead by the optimiser.
  *static_cast<volatile uint32_t*>(&marker_) = 0;
  *static_cast<volatile uint32_t*>(&count_) = 0;
}

}  // namespace engine
