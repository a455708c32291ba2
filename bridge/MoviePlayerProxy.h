// The host's movie player, used for the intro movie.
#pragma once

class MoviePlayerProxyHandler {
public:
    virtual ~MoviePlayerProxyHandler() = default;
    virtual void onMoviePlayerPrepared(bool ok, int first, int second) = 0;
    virtual void onMoviePlayerPlayingInfo(bool playing, int first, int second) = 0;
    virtual void onMoviePlayerComplete() = 0;
    virtual void onMoviePlayerError() = 0;
    // The bytes are valid only during the call.
    virtual void onScreenShotReceived(void* bytes, int length) = 0;
};

class MoviePlayerProxy {
public:
    static MoviePlayerProxy* sharedInstance();

    void startMoviePlayer();
    void endMoviePlayer();
    void loadMovie(const char* path);
    void loadMovieNPK(const char* first, const char* second, const char* third);
    void play();
    void pause();
    void seek(int position);
    // The intro uses mode 2.
    void setViewMode(int mode);

    void setHandler(MoviePlayerProxyHandler* handler) { handler_ = handler; }
    MoviePlayerProxyHandler* handler() const { return handler_; }

private:
    MoviePlayerProxy() = default;
    MoviePlayerProxyHandler* handler_ = nullptr;
};
