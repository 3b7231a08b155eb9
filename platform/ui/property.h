#pragma once
// A component property that reads like a plain field (btSTAND.Enabled =
// false; if (lbT.Caption == "1.turn")) and tells its owner when the value
// really changes. Assigning the value it already holds does nothing, so the
// many handlers that set captions on every paint cause no extra repaints.
#include <functional>
#include <string>
#include <utility>

template <class T>
class Property {
public:
    Property() = default;
    Property(T value) : value_(std::move(value)) {}
    Property(const Property&) = delete;
    Property& operator=(const Property& other) { return *this = other.value_; }
    Property& operator=(const T& value) {
        if (!(value_ == value)) {
            value_ = value;
            if (changed_) changed_();
        }
        return *this;
    }

    operator const T&() const { return value_; }
    const T& operator()() const { return value_; }
    const T& Value() const { return value_; }
    const T* operator->() const { return &value_; }

    // Sets the value without telling the owner.
    void SetQuietly(const T& value) { value_ = value; }
    void OnChange(std::function<void()> changed) { changed_ = std::move(changed); }

    friend bool operator==(const Property& a, const T& b) { return a.value_ == b; }

private:
    T value_{};
    std::function<void()> changed_;
};

inline std::string operator+(const Property<std::string>& a, const std::string& b) { return a.Value() + b; }
inline std::string operator+(const std::string& a, const Property<std::string>& b) { return a + b.Value(); }
inline std::string operator+(const Property<std::string>& a, const char* b) { return a.Value() + b; }
inline std::string operator+(const char* a, const Property<std::string>& b) { return a + b.Value(); }
