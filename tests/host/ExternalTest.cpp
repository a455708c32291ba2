// The outward links: which bridge calls they make, in order, with the
// values of the environment and the configuration or their defaults.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "bridge/External.h"
#include "support/JvmFixture.h"

namespace {

using hosttest::recordedCalls;

// Answers from two maps the test fills. A missing key gives back the caller's default, so a test
// that sets only some keys also exercises the defaults; a key present with empty text gives the
// empty text.
class FixedValues : public ExternalValueSource {
public:
    std::map<std::string, std::string> environment, config;
    std::string environmentValue(const std::string& key, const std::string& defaultValue) override {
        auto it = environment.find(key);
        return it == environment.end() ? defaultValue : it->second;
    }
    std::string configValue(const std::string& key, const std::string& defaultValue) override {
        auto it = config.find(key);
        return it == config.end() ? defaultValue : it->second;
    }
};

class ExternalTest : public ::testing::Test {
protected:
    void SetUp() override {
        hosttest::vmEnv();
        hosttest::resetRecorder();
    }
    // External is shared and would otherwise keep a pointer to the `values` of a finished test.
    // With null it uses its built-in defaults.
    void TearDown() override { External::it()->setValueSource(nullptr); }
};

TEST_F(ExternalTest, FacebookOpensTheAppLinkWhenTheAppIsThereAndTheWebPageOtherwise) {
    struct Case {
        const char* installed;  // the host's answer to isInstalled
        bool configured;
        std::vector<std::string> calls;
    };
    // The expected defaults are taken from the class itself, so changing a link there needs no
    // change here.
    const std::string app = External::kDefaultFacebookAppLink;
    const std::string web = External::kDefaultFacebookWebLink;
    const std::vector<Case> cases = {
        {"true", false, {"QxGameAppLaunch.isInstalled(, " + app + ")", "QxGameAppLaunch.runApp(, " + app + ")"}},
        {"false", false, {"QxGameAppLaunch.isInstalled(, " + app + ")", "QxGameAppLaunch.runApp(, " + web + ")"}},
        {"false", true,
         {"QxGameAppLaunch.isInstalled(, fb://page/42)", "QxGameAppLaunch.runApp(, https://example.org/page)"}},
        {"true", true, {"QxGameAppLaunch.isInstalled(, fb://page/42)", "QxGameAppLaunch.runApp(, fb://page/42)"}},
    };
    FixedValues values;
    // The first key is the app link, which is both asked about and run; the second is the web
    // page, run only when the app is missing.
    values.config = {{"facebook_link_url_1", "fb://page/42"}, {"facebook_link_url_2", "https://example.org/page"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.installed) + (c.configured ? " configured" : " defaults"));
        hosttest::resetRecorder();
        hosttest::answer("QxGameAppLaunch.isInstalled", c.installed);
        // With null the filled maps play no part, and the default links must appear.
        External::it()->setValueSource(c.configured ? &values : nullptr);
        External::it()->jumpToFacebook();
        EXPECT_EQ(recordedCalls(), c.calls);
    }
}

// An isInstalled call that fails counts as "not installed", so the user still gets a page. No
// source is set, hence the default web link.
TEST_F(ExternalTest, AFailingAppLaunchBridgeMeansTheWebPage) {
    hosttest::failOn("QxGameAppLaunch.isInstalled");
    External::it()->jumpToFacebook();
    EXPECT_EQ(recordedCalls().back(),
              std::string("QxGameAppLaunch.runApp(, ") + External::kDefaultFacebookWebLink + ")");
}

// The order is part of the check: the mark is set before the store opens. The market id is text
// and must keep its leading zeros.
TEST_F(ExternalTest, ReviewMarksItselfDoneOpensTheStorePageAndLogs) {
    FixedValues values;
    values.environment = {{"publishstore", "onestore"}, {"marketid", "0000712345"}};
    External::it()->setValueSource(&values);
    hosttest::answer("QxGameAppLaunch.installApp", "true");
    External::it()->jumpToReview();
    EXPECT_EQ(recordedCalls(), (std::vector<std::string>{"QxGameProperty.setBool(reviewed, true)",
                                                         "QxGameAppLaunch.installApp(onestore, 0000712345, , )",
                                                         "QxGameWebLog.sendLog(review_go)"}));
}

// The failed call is still recorded and the log still follows it. Without a source the store falls
// back to googlemarket and the market id to empty text.
TEST_F(ExternalTest, ReviewIsMarkedDoneEvenWhenTheStorePageCannotOpen) {
    hosttest::failOn("QxGameAppLaunch.installApp");
    External::it()->jumpToReview();
    EXPECT_EQ(recordedCalls(), (std::vector<std::string>{"QxGameProperty.setBool(reviewed, true)",
                                                         "QxGameAppLaunch.installApp(googlemarket, , , )",
                                                         "QxGameWebLog.sendLog(review_go)"}));
}

}  // namespace
