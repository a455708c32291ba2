// The app's outward links: the store page for a review and the maker's
// social-network page. The values come from the environment JSON and the
// configuration store, which live above the bridges; the app hands them in
// through a value source at start-up. Without one every value is its default.
#pragma once

#include <string>

class ExternalValueSource {
public:
    virtual ~ExternalValueSource() = default;
    // A member of the environment JSON ("publishstore", "marketid").
    virtual std::string environmentValue(const std::string& key, const std::string& defaultValue) = 0;
    // A configuration value ("facebook_link_url_1", "facebook_link_url_2").
    virtual std::string configValue(const std::string& key, const std::string& defaultValue) = 0;
};

class External {
public:
    // Build settings: the social-network page as a deep link into its app,
    // and as a web address for devices without the app.
    static constexpr const char* kDefaultFacebookAppLink = "fb://page/coloringapp";
    static constexpr const char* kDefaultFacebookWebLink = "https://www.facebook.com/coloringapp";
    static constexpr const char* kDefaultStore = "googlemarket";

    static External* it();

    // Marks the review as done, opens the app's page in its store and logs
    // "review_go".
    void jumpToReview();
    // Opens the social-network page in its app, or on the web without it.
    void jumpToFacebook();

    // Not owned; null restores the defaults.
    void setValueSource(ExternalValueSource* source) { source_ = source; }

private:
    External() = default;
    std::string environment(const char* key, const char* defaultValue);
    std::string config(const char* key, const char* defaultValue);
    ExternalValueSource* source_ = nullptr;
};
