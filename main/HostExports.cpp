// Placeholder until the host entries land.
extern "C" __attribute__((visibility("default"))) int coloringLibraryVersion() { return 1; }
