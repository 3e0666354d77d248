// A command line as a program's main receives it, made from its words: for
// the stream digests, the benchmarks and the tests that start a program.
#pragma once

#include <string>
#include <vector>

class CommandLine {
public:
    CommandLine(std::vector<std::string> words) : words_(std::move(words))
    {
        for (std::string& word : words_)
            pointers_.push_back(word.data());
        pointers_.push_back(nullptr);  // argv[argc] is a null pointer
    }
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    int argc() const { return int(words_.size()); }
    char** argv() { return pointers_.data(); }

private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;  // into words_, which never grows
};
