// Null-checked pointers: an access through an empty one throws an internal
// error naming the check instead of crashing. checked_pointer refers to an
// object owned elsewhere; checked_autoclean_pointer owns its object.
#pragma once

#include <utility>

#include "core/error.h"

template <class T>
class checked_pointer {
public:
    T* ptr;

    checked_pointer(T* pointer = nullptr) : ptr(pointer) {}
    template <class U>
    checked_pointer(const checked_pointer<U>& other) : ptr(other.ptr) {}

    T* operator->() const {
        if (!ptr) throw error(3, 1, 0, 3) << "Try of use NULL pointer: " << __FILE__ << ':' << 19;
        return ptr;
    }
    T& operator*() const {
        if (!ptr) throw error(3, 1, 0, 3) << "Try of use NULL pointer: " << __FILE__ << ':' << 46;
        return *ptr;
    }
    // Never throws: callers test before they use an object that may be absent.
    bool empty() const noexcept { return ptr == nullptr; }
    explicit operator bool() const noexcept { return ptr != nullptr; }
};

template <class T>
class checked_autoclean_pointer {
public:
    checked_autoclean_pointer(T* pointer = nullptr) : ptr(pointer) {}
    ~checked_autoclean_pointer() { delete ptr; }

    // Exactly one holder owns the object: holders are passed by reference.
    checked_autoclean_pointer(const checked_autoclean_pointer&) = delete;
    checked_autoclean_pointer& operator=(const checked_autoclean_pointer&) = delete;
    checked_autoclean_pointer(checked_autoclean_pointer&& other) noexcept
        : ptr(std::exchange(other.ptr, nullptr)) {}
    checked_autoclean_pointer& operator=(checked_autoclean_pointer&& other) noexcept {
        if (this != &other) reset(std::exchange(other.ptr, nullptr));
        return *this;
    }

    // Deletes the held object and holds `pointer`; create the new object
    // first, so a failure to make it leaves the old one in place.
    void reset(T* pointer = nullptr) {
        if (pointer == ptr) return;
        T* old = std::exchange(ptr, pointer);
        delete old;
    }

    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }
    bool empty() const noexcept { return ptr == nullptr; }
    explicit operator bool() const noexcept { return ptr != nullptr; }
    // A non-owning reference to the object, empty when this holder is.
    operator checked_pointer<T>() const noexcept { return checked_pointer<T>(ptr); }

private:
    T* checked() const {
        if (!ptr) throw error(3, 1, 0, 3) << "Try of use NULL pointer: " << __FILE__ << ':' << 106;
        return ptr;
    }

    T* ptr;
};
