// What every bridge file starts with: its one instance, and the host's
// Java class its calls go to.
#pragma once

#include <string>

#include "bridge/JavaPackage.h"
#include "bridge/JniCall.h"

// Name::sharedInstance(): made on first use and never destroyed, so a
// callback arriving while the process exits still finds it.
#define BRIDGE_SHARED_INSTANCE(Name)            \
    Name* Name::sharedInstance() {              \
        static Name* instance = new Name();     \
        return instance;                        \
    }

// A bridge of the host's Java class `Name` in `package` (bridge::kJavaPackage
// or bridge::kAppkitPackage): the file's javaClass(), with the class name as
// its log tag, and Name::sharedInstance().
#define BRIDGE_CLASS(Name, package)                                                            \
    namespace {                                                                                \
    const ::bridge::JavaClass& javaClass() {                                                   \
        static const ::bridge::JavaClass cls{#Name, std::string(package) + "/" #Name};         \
        return cls;                                                                            \
    }                                                                                          \
    }                                                                                          \
    BRIDGE_SHARED_INSTANCE(Name)
