// The library's load entry and its exports: JNI_OnLoad keeps the VM and
// answers JNI 1.4, libcoloring.so itself exports every callback the host
// classes declare, under the JNI name of our package, and its dynamic symbol
// table holds the app's entries and nothing else (no demo entry: the demo is
// a library of its own).
#include <gtest/gtest.h>
#include <jni.h>

#include <dlfcn.h>
#include <elf.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/JavaVMHolder.h"
#include "support/JvmFixture.h"

// The test program calls this entry directly, so something linked into it must define the symbol.
// C linkage keeps the name unmangled, which is the spelling a VM looks up when it loads a library.
extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {

// The names a shared library defines in its dynamic symbol table (what a
// loader can find in it), read from the file's .dynsym section. Empty when
// the file is not a 64-bit ELF file.
std::set<std::string> definedDynamicSymbols(const char* path) {
    // A path that cannot be opened leaves the vector empty; the size check below then returns no
    // names, and the callers report that as a failure.
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::set<std::string> names;
    Elf64_Ehdr header;
    if (file.size() < sizeof header) return names;
    std::memcpy(&header, file.data(), sizeof header);
    // The structures used from here on are the 64-bit ones, so a 32-bit ELF file has to stop here
    // or its fields would be read at the wrong offsets.
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64) return names;
    // Copies out one section header. An index out of range, or a header that would end past the
    // file, yields a zeroed one: its type is not SHT_DYNSYM, so the loop skips it, and as a string
    // table its size 0 rejects each symbol name. The memcpy avoids reading a structure at an
    // unaligned address.
    auto section = [&](size_t index) {
        Elf64_Shdr s{};
        const size_t at = header.e_shoff + index * sizeof s;
        if (index < header.e_shnum && at + sizeof s <= file.size()) std::memcpy(&s, file.data() + at, sizeof s);
        return s;
    };
    for (size_t i = 0; i < header.e_shnum; ++i) {
        const Elf64_Shdr symbols = section(i);
        if (symbols.sh_type != SHT_DYNSYM) continue;
        // For a symbol table, sh_link is the index of the section that holds its names.
        const Elf64_Shdr strings = section(symbols.sh_link);
        // Both bounds count whole entries. With 24-byte symbols a 72-byte section gives offsets 0,
        // 24 and 48, and a truncated file ends the walk early instead of reading past the buffer.
        for (size_t at = symbols.sh_offset; at + sizeof(Elf64_Sym) <= symbols.sh_offset + symbols.sh_size &&
                                            at + sizeof(Elf64_Sym) <= file.size();
             at += sizeof(Elf64_Sym)) {
            Elf64_Sym symbol;
            std::memcpy(&symbol, file.data() + at, sizeof symbol);
            const int binding = ELF64_ST_BIND(symbol.st_info);
            // Undefined symbols are the library's imports, and local ones cannot be found by a
            // loader. The table's reserved first entry is undefined too and drops out here.
            if (symbol.st_shndx == SHN_UNDEF || (binding != STB_GLOBAL && binding != STB_WEAK)) continue;
            if (symbol.st_name >= strings.sh_size || strings.sh_offset + strings.sh_size > file.size()) continue;
            const char* name = file.data() + strings.sh_offset + symbol.st_name;
            // The length is capped at what remains of the string table, so a name without a
            // terminator cannot run past it.
            names.insert(std::string(name, strnlen(name, strings.sh_size - symbol.st_name)));
        }
    }
    return names;
}

// Searching backwards from position 0 tries that one position, so a prefix found later in the
// string does not count.
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// What a host calls in libcoloring.so besides the JNI entries.
const std::set<std::string> kHostEntries = {
    "coloringSetPaths",     "coloringSetFrameSize",  "coloringFrame",         "coloringTouchesBegin",
    "coloringTouchesMove",  "coloringTouchesEnd",    "coloringTouchesCancel", "coloringBackKey",
    "coloringPause",        "coloringResume",        "coloringContextRecreated", "coloringHasEnded",
    "coloringSetFixedStep", "coloringSetDPI",        "coloringFinishBackgroundWork", "coloringFrameDrew",
    "coloringSecondsToNextFrame", "coloringRedraw",
};

// Checks both directions: each defined name must be permitted, and each host entry must be
// present. JNI callbacks are matched here by package prefix alone; the dlsym test below checks
// that they exist. Without the assertion on an empty set, an unreadable library would skip the
// first loop.
TEST(LoadEntry, TheLibraryDefinesOnlyTheAppsEntries) {
    const std::set<std::string> names = definedDynamicSymbols(HOSTTEST_COLORING_LIBRARY);
    ASSERT_FALSE(names.empty()) << HOSTTEST_COLORING_LIBRARY;
    for (const std::string& name : names) {
        std::string lower = name;
        // std::tolower is undefined for negative values, which a plain char can hold, hence the
        // cast to unsigned char.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(lower.find("demo"), std::string::npos) << "a demo entry in the app's library: " << name;
        const bool jni = name == "JNI_OnLoad" || name == "JNI_OnUnload" || startsWith(name, "Java_org_coloringapp_host_");
        EXPECT_TRUE(jni || kHostEntries.count(name)) << "an entry the app does not have: " << name;
    }
    for (const std::string& entry : kHostEntries) EXPECT_TRUE(names.count(entry)) << entry;
}

TEST(LoadEntry, TheDemoLibraryHasTheHostEntriesAndItsStartEntryOnly) {
    std::set<std::string> expected = kHostEntries;
    expected.insert("coloringStartDemo");
    // Comparing whole sets makes a missing entry, an extra one and a stray JNI export fail alike.
    EXPECT_EQ(definedDynamicSymbols(HOSTTEST_DEMO_LIBRARY), expected);
}

TEST(LoadEntry, KeepsTheVmAndAnswersJni14) {
    JavaVM* vm = hosttest::vm();
    // Emptying the holder first shows that JNI_OnLoad itself stores the VM, and the call puts it
    // back for the tests that follow.
    engine::JavaVMHolder::setJavaVM(nullptr);
    // The major version sits in the upper 16 bits and the minor in the lower, so 1.4 is
    // 0x00010004.
    EXPECT_EQ(JNI_OnLoad(vm, nullptr), 0x00010004);
    EXPECT_EQ(engine::JavaVMHolder::getJavaVM(), vm);
}

TEST(LoadEntry, TheLibraryExportsEveryCallbackOfTheHostClasses) {
    // RTLD_LOCAL keeps the library's symbols out of the global scope; the lookups below go through
    // this handle.
    void* library = dlopen(HOSTTEST_COLORING_LIBRARY, RTLD_LAZY | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const char* const names[] = {
        "JNI_OnLoad",
        "Java_org_coloringapp_host_QxGamePatcher_onCheckToBeUpdatedFile",
        "Java_org_coloringapp_host_QxGamePatcher_onEventPopupClosed",
        "Java_org_coloringapp_host_QxGamePatcher_onPatchComplete",
        "Java_org_coloringapp_host_QxGamePatcher_onNotiDownloadStatus",
        "Java_org_coloringapp_host_QxGamePatcher_onFirstTimeAppInstall",
        "Java_org_coloringapp_host_QxGameMsgBox_onQxGameMsgBoxResult",
        "Java_org_coloringapp_host_QxGameMsgBox_onQxGameMsgInputBoxResult",
        "Java_org_coloringapp_host_appkit_ShareHelper_nativeOnShareImageResult",
        "Java_org_coloringapp_host_appkit_CameraProxy_nativeNotifyOnCameraProxyState",
        "Java_org_coloringapp_host_appkit_CameraProxy_nativeNotifyOnCameraProxyCaptureComplete",
        "Java_org_coloringapp_host_appkit_CameraProxy_nativeNotifyOnCameraProxyRegisterPhotoAlbumComplete",
        "Java_org_coloringapp_host_appkit_MoviePlayerProxy_nativeNotifyOnPrepareComplete",
        "Java_org_coloringapp_host_appkit_MoviePlayerProxy_nativeNotifyOnPlayingInfo",
        "Java_org_coloringapp_host_appkit_MoviePlayerProxy_nativeNotifyOnMoviePlayerComplete",
        "Java_org_coloringapp_host_appkit_MoviePlayerProxy_nativeNotifyOnMoviePlayerError",
        "Java_org_coloringapp_host_appkit_MoviePlayerProxy_nativeNotifyOnScreenShotReceived",
        "Java_org_coloringapp_host_appkit_HostClientProxy_nativeSendMessageToClient",
        "Java_org_coloringapp_host_appkit_HostClientProxy_nativeOnRequestPermissionResult",
    };
    for (const char* name : names) EXPECT_NE(dlsym(library, name), nullptr) << name;
    // The bridges' own functions stay inside.
    EXPECT_EQ(dlsym(library, "_Z11QxGPSetBoolPKcb"), nullptr);
}

}  // namespace
