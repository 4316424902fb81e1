// Lumora: OpenGL helpers for client programs. Include this header and link -lLumora.
// Every drawing function draws into the rendering context made current by OpenGLInit.
#pragma once

#include "scenelib/BendCells.h"
#include "scenelib/BendSegments.h"
#include "scenelib/Lighting.h"
#include "scenelib/MachineParts.h"
#include "scenelib/PartPrimitives.h"
#include "scenelib/PipeBuilder.h"
#include "scenelib/RenderContext.h"
#include "scenelib/RotatePush.h"
#include "scenelib/TubeConnectors.h"
#include "scenelib/VectorMath.h"
#include "scenelib/WrlReader.h"
