// Where the host's Java classes live. The one place that names the Java
// package: class paths for outgoing calls are built from kJavaPackage, and
// the exported callback names from the two macros below, which must spell
// the same package with underscores.
#pragma once

namespace bridge {

inline constexpr char kJavaPackage[] = "org/coloringapp/host";
// The app-common classes sit one level deeper.
inline constexpr char kAppkitPackage[] = "org/coloringapp/host/appkit";

}  // namespace bridge

// Exported JNI callbacks: visible from libcoloring.so, named by the JNI rule.
#define BRIDGE_JNI_EXPORT extern "C" JNIEXPORT
#define BRIDGE_JNI_APP(cls, method) Java_org_coloringapp_host_##cls##_##method
#define BRIDGE_JNI_APPKIT(cls, method) Java_org_coloringapp_host_appkit_##cls##_##method
