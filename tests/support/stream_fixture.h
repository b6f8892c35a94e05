// Temporary FILE streams for driving console code from a test: one holding
// the input, one collecting what was written.
#pragma once

#include <cstdio>
#include <string>

// Owns three temporary files that stand in for a console's input, output and error streams, and
// closes them when destroyed. Copying is deleted because two owners would close the same files
// twice. Code under test runs on in(), out() and err(), and the readers then return what it wrote
// or left behind.
class StreamFixture {
public:
    explicit StreamFixture(const std::string& input)
        : in_(std::tmpfile()), out_(std::tmpfile()), err_(std::tmpfile())
    {
        std::fwrite(input.data(), 1, input.size(), in_);
        std::rewind(in_);
    }
    ~StreamFixture()
    {
        std::fclose(in_);
        std::fclose(out_);
        std::fclose(err_);
    }
    StreamFixture(const StreamFixture&) = delete;
    StreamFixture& operator=(const StreamFixture&) = delete;

    std::FILE* in() const { return in_; }
    std::FILE* out() const { return out_; }
    std::FILE* err() const { return err_; }

    std::string written() const { return contents(out_); }
    std::string writtenToError() const { return contents(err_); }
    // Whatever the code under test left unread.
    std::string unread() const
    {
        // Reading uses up the input, so a second call returns an empty string.
        std::string rest;
        for (int c = std::fgetc(in_); c != EOF; c = std::fgetc(in_))
            rest.push_back(static_cast<char>(c));
        return rest;
    }

private:
    static std::string contents(std::FILE* file)
    {
        std::fflush(file);
        // The current position serves as the length; it is restored below so that later writes
        // append.
        const long end = std::ftell(file);
        std::string text(static_cast<std::size_t>(end), '\0');
        std::rewind(file);
        if (end > 0 && std::fread(text.data(), 1, text.size(), file) != text.size())
            text.clear();
        std::fseek(file, end, SEEK_SET);
        return text;
    }

    std::FILE* in_;
    std::FILE* out_;
    std::FILE* err_;
};
