// The link between the web pages and the web backend: one Unix-domain stream
// socket, "yarrowby_webui_socket", on which every connection carries one
// request from the web-server child and then one answer from the installer.
// The socket lives in a folder that the backend makes for itself under /tmp
// (mode 0700): no other local user can reach it, or take its name first and
// so keep the web mode from starting.
// Both directions frame the text the same way: its length in decimal digits,
// a line feed, the bytes. The installer process listens (the backend side);
// the web-server child, forked from it, opens a new connection per request
// (the page side). All handles of a process share one transport object.
#pragma once

#include <chrono>
#include <string>

class TiXmlDocument;

class WebUiTransport {
public:
    static constexpr const char* socketFolderPattern = "/tmp/yarrowby_webui.XXXXXX";
    static constexpr const char* socketName = "yarrowby_webui_socket";
    static constexpr std::chrono::milliseconds defaultWait = std::chrono::seconds(1800);

    // Raised by waitCommand when no request arrives within the wait time.
    class timeout {};

    // The implementation shared by the handles of a process.
    class rep {
    public:
        virtual ~rep() = default;
        virtual void waitCommand() = 0;
        virtual std::string getCommand() const = 0;
        virtual void sendAnswer(const std::string& text) = 0;
        virtual std::string request(const std::string& text) = 0;
        virtual void closeSocket() = 0;
    };
    class tcp;

    // Mode 1 makes the backend side when this handle is the first of the
    // process: a new private folder (socketFolderPattern) is made and the
    // socket is created in it, bound and listening before the constructor
    // returns; any other mode opens nothing. `wait` bounds each readiness wait
    // of the backend side. Raises `error` (system) when the folder or the
    // socket cannot be made.
    explicit WebUiTransport(int mode, std::chrono::milliseconds wait = defaultWait);
    // The last handle of the process destroys the shared object; the backend
    // side then closes the socket and removes its file and its folder.
    ~WebUiTransport();
    WebUiTransport(const WebUiTransport&) = delete;
    WebUiTransport& operator=(const WebUiTransport&) = delete;

    // Backend side: waits for the next complete request (raises timeout, or
    // "user_canceled" when a cancel arrives during the wait).
    void waitCommand();
    // Backend side: the payload of the request received last.
    std::string getCommand() const;
    // Backend side: sends the document as the answer of the waiting request
    // and closes its connection; without a waiting request only logs.
    void sendAnswer(const TiXmlDocument& answer);
    // Page side: sends `text` on a new connection and returns the answer's
    // payload. Raises `error` (system) when the backend cannot be reached.
    std::string request(const std::string& text);
    // Backend side, before the process is replaced by another program: the
    // listening socket is closed and its file and folder removed.
    void closeSocket();

    // The socket that the page side connects to: the one the backend side of
    // this process made (a web-server child forked from it inherits it), else
    // the one named by setSocketPath; "" when there is none.
    static std::string socketPath();
    // Names the backend's socket for a page side in a process that did not
    // make it.
    static void setSocketPath(const std::string& path);

    static rep* shared_rep;
    static int use_count;
};

// The framing, shared by both sides and their tests.
namespace webframe {

// "<length>\n<payload>".
std::string frame(const std::string& payload);
// Whether `buffer` holds one whole message: a decimal length (after leading
// white space), one separator byte, and exactly that many bytes. A buffer
// with more bytes than announced is never complete.
bool isComplete(const std::string& buffer);
// The bytes after the length and its separator, whatever the length says.
std::string payload(const std::string& buffer);

}  // namespace webframe
