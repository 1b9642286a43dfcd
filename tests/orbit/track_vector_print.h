// Track vectors as test messages show them: {x1,y1,x2,y2}.
#pragma once

#include <ostream>

#include "orbit/track_list.h"

inline void PrintTo(const TrackVector& v, std::ostream* out) {
  *out << "{" << v.x1 << "," << v.y1 << "," << v.x2 << "," << v.y2 << "}";
}
