// Shared set-up of the fuzz targets: logging goes nowhere (every rejected
// input logs), and the language is fixed so runs are repeatable.
#pragma once

#include <string>

#include "engine/base/Log.h"

namespace fuzzsupport {

class SilentLog : public engine::LogSink {
public:
    void write(const std::string&, const std::string&) override {}
};

inline void quiet() {
    static SilentLog sink;
    engine::setLogSink(&sink);
}

}  // namespace fuzzsupport
