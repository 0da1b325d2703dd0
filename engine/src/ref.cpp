#include "engine/ref.h"
