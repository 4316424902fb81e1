// Vector helpers for face normals, used by the library's model and mesh builders and by clients.
#pragma once

#include "scenelib/LumoraExport.h"

// product = a x b, component by component in the order x, y, z; product must not alias a or b.
LUMORA_API void cross(float* a, float* b, float* product);
// Scales v to unit length when it is not zero; returns its length before scaling.
LUMORA_API float normalize(float* v);
