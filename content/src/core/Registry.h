// The generator's steps: each one writes one part of the pack and registers
// itself with CONTENTGEN_STEP at static-initialisation time, so adding a step
// is adding a file.
#pragma once

#include <string>
#include <vector>

namespace contentgen {

class Pack;

using StepFunction = void (*)(Pack&);

struct Step {
    std::string name;
    StepFunction run = nullptr;
};

// Every registered step, sorted by name so runs do not depend on link order.
std::vector<Step> registeredSteps();

struct StepRegistrar {
    StepRegistrar(const char* name, StepFunction run);
};

}  // namespace contentgen

#define CONTENTGEN_CONCAT_INNER(a, b) a##b
#define CONTENTGEN_CONCAT(a, b) CONTENTGEN_CONCAT_INNER(a, b)
#define CONTENTGEN_STEP(name, function) \
    static const ::contentgen::StepRegistrar CONTENTGEN_CONCAT(contentgenStep_, __LINE__)(name, function)
