// The export mark of the Lumora library: only functions that carry it are visible to clients.
#pragma once

#define LUMORA_API __attribute__((visibility("default")))
