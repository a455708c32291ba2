// How a library built on the engine marks the C entries a host may call.
#pragma once

#define COLORING_EXPORT extern "C" __attribute__((visibility("default")))
