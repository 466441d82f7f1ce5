// The built installer in web mode on a sandboxed sample host (see
// integration/sample_host.h), with the test client of its socket: requests
// go out framed in random pieces, and every answer must be framed exactly and
// read as one document by a real XML parser (expat) before a test looks at it.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <tinyxml.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backend_client.h"
#include "driver/driver_test_support.h"
#include "integration/sample_host.h"
#include "support/exec_image.h"

namespace yb::test {

// One answer of the backend.
struct Answer {
    std::string text;
    std::shared_ptr<TiXmlDocument> document = std::make_shared<TiXmlDocument>();

    TiXmlElement* root() const { return document->RootElement(); }
    std::string status() const { return attribute(root(), "status"); }
    std::string message() const { return attribute(root(), "error_message"); }
    std::string errorClass() const { return attribute(root(), "error_class"); }
    // The first element named `name` anywhere below the root.
    TiXmlElement* find(const std::string& name) const { return find(root(), name); }

    static std::string attribute(const TiXmlElement* element, const char* name) {
        const char* value = element ? element->Attribute(name) : nullptr;
        return value ? value : "";
    }
    static TiXmlElement* find(TiXmlElement* element, const std::string& name) {
        if (!element) return nullptr;
        for (TiXmlElement* child = element->FirstChildElement(); child;
             child = child->NextSiblingElement()) {
            if (child->ValueStr() == name) return child;
            if (TiXmlElement* found = find(child, name)) return found;
        }
        return nullptr;
    }
};

// The installer in web mode, started inside the sandbox; it ends with the
// object (asked to exit, else killed).
class WebBackend {
public:
    // `pathFirst`: a folder searched for commands before the system's.
    explicit WebBackend(const std::vector<std::string>& args,
                        const std::vector<std::string>& env = {},
                        const std::string& pathFirst = "") {
        std::vector<std::string> argv = {yarrowbyBinary(), "--web-interface", "--without-ssl",
                                         "--disable-browser"};
        argv.insert(argv.end(), args.begin(), args.end());
        const ExecImage image(std::move(argv), cleanEnvironment(env, pathFirst));
        pid = ::fork();
        if (pid == 0) {
            const int out = ::open("/tmp/web-backend.out", O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(out, 1);
            ::dup2(out, 2);
            image.exec();
        }
        const bool up = eventually([this] { return !backendSocketPath().empty() || ended(); }, 60);
        if (!up || ended()) ADD_FAILURE() << "the backend did not start: " << output();
    }
    ~WebBackend() {
        if (pid > 0 && !ended()) {
            ::kill(pid, SIGTERM);
            wait();
        }
    }
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    // The answer to `body` inside `request`; framing and well-formedness are
    // checked on the way.
    Answer ask(const std::string& body) {
        return askRaw("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?><request>" +
                      body + "</request>\n");
    }
    Answer askRaw(const std::string& payload) {
        Answer answer;
        BackendClient client(++requests);
        answer.text = client.exchange(payload);
        EXPECT_TRUE(wellFormed(answer.text)) << answer.text;
        answer.document->Parse(answer.text.c_str(), nullptr, TIXML_ENCODING_UTF8);
        EXPECT_FALSE(answer.document->Error()) << answer.text;
        return answer;
    }
    Answer command(const std::string& name, const std::string& attributes = "",
                   const std::string& data = "") {
        return ask("<command value=\"" + name + "\"" + attributes + "/>" + data);
    }

    bool ended() {
        if (status != -2) return true;
        int raw = 0;
        if (::waitpid(pid, &raw, WNOHANG) != pid) return false;
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return true;
    }
    // Waits for the end; the exit status, -1 for a signal.
    int wait(double seconds = 60) {
        eventually([this] { return ended(); }, seconds);
        return status;
    }
    static std::string output() { return readFile("/tmp/web-backend.out"); }

private:
    pid_t pid = -1;
    int status = -2;
    unsigned requests = 0;
};

}  // namespace yb::test
