// The location of a products source as the installer uses it: the user names it
// loosely ("mirror.example.com/products", "./repo", "file:///media/cd"), and it
// becomes either an absolute local path or a network URL, directories ending
// with '/'. The file fetcher takes its base URL and its local-or-network choice
// from here.
#pragma once

#include <string>

class SourceUrl {
public:
    // The normalised location: empty, a local path, or a URL holding "://".
    std::string url;

    SourceUrl() = default;
    // Both normalise the text (never fails: a wrong location shows up when a
    // file is fetched from it).
    explicit SourceUrl(const std::string& text);
    SourceUrl& operator=(const std::string& text);

    // True for a location that begins with '/'.
    bool isLocal() const;
    // The location up to and including its last '/'; "/" when it has none.
    std::string getDirUrl() const;
    // The part after the last '/'; empty for a directory location.
    std::string getFileName() const;

private:
    void normalise(const std::string& text);
    void fixLocalPath();
    void fixNetworkUrl();
};

// `url` with the password of a "scheme://user:password@host" part replaced by
// "********", for log lines and error texts; other texts are returned unchanged.
std::string hideUrlPassword(const std::string& url);
