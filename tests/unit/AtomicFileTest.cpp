// Atomic writes: replacement without leftovers, and failures that keep the old file.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"
#include "unit/TempDir.h"

namespace engine {
namespace {

using testing::TempDir;

// Writes files into a fresh temporary directory and checks both the content and the listing, since
// a leftover temporary file would show up only in the listing. The failing cases also check that
// the earlier content is still there. The last test causes a real write error in a forked child
// and reads the result from its exit status.
std::vector<std::string> entries(const TempDir& dir, const std::string& rel = "") {
    return FileUtils::getInstance()->listDirectory(dir / rel);
}

TEST(AtomicFile, CreatesAndReplacesWithoutLeavingTemporaryFiles) {
    TempDir dir;
    std::string path = dir / "page.png";
    ASSERT_TRUE(writeFileAtomically(path, std::string("first")));
    EXPECT_EQ(TempDir::read(path), "first");
    ASSERT_TRUE(writeFileAtomically(path, std::string("second, longer")));
    EXPECT_EQ(TempDir::read(path), "second, longer");
    // A null pointer with length 0 is valid input: it empties the file and does not remove it.
    ASSERT_TRUE(writeFileAtomically(path, nullptr, 0));
    EXPECT_EQ(TempDir::read(path), "");
    EXPECT_EQ(entries(dir), std::vector<std::string>{"page.png"});
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST(AtomicFile, FailureKeepsWhatWasThereAndCleansUp) {
    TempDir dir;
    dir.write("target-dir/kept.txt", "old");
    struct Case {
        const char* what;
        std::string path;
    };
    const Case cases[] = {
        {"target is a non-empty directory", dir / "target-dir"},
        {"parent directory is missing", dir / "missing/page.png"},
        {"path names a directory", dir / "target-dir/"},
        {"empty path", ""},
    };
    ScopedLogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(writeFileAtomically(c.path, std::string("new")));
    }
    EXPECT_EQ(TempDir::read(dir / "target-dir/kept.txt"), "old");
    // This listing also shows that the missing parent directory was not created along the way.
    EXPECT_EQ(entries(dir), std::vector<std::string>{"target-dir"});
    EXPECT_EQ(entries(dir, "target-dir"), std::vector<std::string>{"kept.txt"});
    EXPECT_TRUE(log.contains("target-dir"));
}

// A write that fails half-way (the file-size limit stops it; root is not
// exempt) must leave the old content and no temporary file.
TEST(AtomicFile, WriteFailingHalfWayKeepsOldFile) {
    TempDir dir;
    std::string path = dir.write("settings.json", "old content");
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The file-size limit would apply to the whole process, so it is set in the child. Exit status
    // 0 means the write reported its failure.
    if (pid == 0) {
        // By default this signal kills the process; ignored, it lets the write return an error
        // instead.
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit lim {4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &lim);
        std::string big(64 * 1024, 'x');
        ::_exit(writeFileAtomically(path, big) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the oversized write reported success";
    EXPECT_EQ(TempDir::read(path), "old content");
    EXPECT_EQ(entries(dir), std::vector<std::string>{"settings.json"});
}

}  // namespace
}  // namespace engine
