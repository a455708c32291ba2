// Storage for the registered steps. A function-local static, because the
// registrars in other files run during static initialisation in any order.
#include "content/src/core/Registry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace contentgen {
namespace {

std::vector<Step>& steps() {
    static std::vector<Step> all;
    return all;
}

}  // namespace

StepRegistrar::StepRegistrar(const char* name, StepFunction run) {
    for (const Step& s : steps()) {
        if (s.name == name) {
            // Two steps writing under one name would make --only ambiguous.
            std::fprintf(stderr, "contentgen: step \"%s\" registered twice\n", name);
            std::abort();
        }
    }
    steps().push_back(Step{name, run});
}

std::vector<Step> registeredSteps() {
    std::vector<Step> sorted = steps();
    std::sort(sorted.begin(), sorted.end(), [](const Step& a, const Step& b) { return a.name < b.name; });
    return sorted;
}

}  // namespace contentgen
