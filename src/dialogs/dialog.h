// The page model of the console wizard: every page and every question in
// passing is a Dialog whose show() runs it on the terminal and answers with one
// of six result codes. The page classes hold what the caller hands in and
// reads back after show(); their console classes add only the dialogue.
#pragma once

#include <memory>
#include <utility>

class Dialog {
public:
    static constexpr int NEXT = 200;  // on to the next page
    static constexpr int BACK = 201;  // back one page
    static constexpr int QUIT = 202;  // leave the wizard
    static constexpr int YES = 203;   // a yes/no question answered yes
    static constexpr int NO = 204;    // ... answered no
    static constexpr int DONE = 205;  // a message acknowledged, a prompt answered

    virtual ~Dialog() = default;
    // Runs the page and returns one of the codes above; raises `error` for the
    // end of input ("err_user_lost") and a cancel ("user_canceled").
    virtual int show() = 0;
};

// The owner of a page made by a creator. Its deleter was fixed where the page
// was made, so the pointer moves through code that sees only a declaration of
// the page's class (the factory's own layer does not know the wizard's pages).
struct DialogDeleter {
    void (*destroy)(void*) = nullptr;
    void operator()(void* page) const {
        if (destroy) destroy(page);
    }
};

template <class Page>
using DialogPtr = std::unique_ptr<Page, DialogDeleter>;

// A new `Made` (by default `Page` itself) owned as a `Page`.
template <class Page, class Made = Page, class... Args>
DialogPtr<Page> makeDialog(Args&&... args) {
    Page* page = new Made(std::forward<Args>(args)...);
    return DialogPtr<Page>(page,
                           DialogDeleter{[](void* made) { delete static_cast<Page*>(made); }});
}
