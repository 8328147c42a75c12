#pragma once

#include <functional>
#include <vector>

// The registry of the program's global objects: each object is stored into its global variable when
// registered, and Clear frees them in the reverse order, leaving every variable null.
class TVarMan {
public:
    TVarMan() = default;
    ~TVarMan() { Clear(); }
    TVarMan(const TVarMan&) = delete;
    TVarMan& operator=(const TVarMan&) = delete;

    template <class T>
    void AddObject(T* AObject, T*& AVariable) {
        AVariable = AObject;
        FList.push_back([&AVariable] {
            delete AVariable;
            AVariable = nullptr;
        });
    }

    void Clear() {
        while (!FList.empty()) {
            const std::function<void()> free = std::move(FList.back());
            FList.pop_back();
            free();
        }
    }

private:
    std::vector<std::function<void()>> FList;
};
