// Lighting of the library's scenes: the default set-up and one with the caller's values.
#pragma once

#include "scenelib/LumoraExport.h"

// Front material ambient 0.5, diffuse and specular 1, shininess 50; light 0 from (0.5, 1, 1) at
// infinity; light-model ambient 0.5; lighting, light 0 and colour material on; smooth shading.
LUMORA_API void SetupLighting();
// The same with the caller's values (four floats each, one for shininess); `ambient` also becomes
// light 0's ambient.
LUMORA_API void MySetupLighting(float* ambient, float* diffuse, float* specular, float* shininess,
                                float* position, float* modelAmbient);
