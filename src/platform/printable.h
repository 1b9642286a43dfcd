// The simulated PC's messages escape outside text with the support layer's Printable.
#pragma once

#include "support/printable.h"

namespace pc {

using ::Printable;

}  // namespace pc
