// Answers read as if typed, where the C library takes a stream of the
// program's own (glibc on Linux, musl in the browser): each read hands the
// reader one line and writes it to the echo as it goes. One such stream a
// process: the dialogue reads it once.
#ifndef _GNU_SOURCE
#define _GNU_SOURCE 1  // fopencookie
#endif
#include "platform.h"

#include <stdio.h>
#include <sys/types.h>

#include <algorithm>
#include <cstring>

namespace {

struct Answers {
    std::string text;
    std::size_t next = 0;
    std::FILE* echo = nullptr;
};

ssize_t readLine(void* cookie, char* buffer, size_t size)
{
    Answers& answers = *static_cast<Answers*>(cookie);
    if (answers.next >= answers.text.size() || size == 0)
        return 0;
    const std::size_t end = answers.text.find('\n', answers.next);
    const std::size_t line = (end == std::string::npos ? answers.text.size() : end + 1) - answers.next;
    const std::size_t count = std::min(line, size);
    std::memcpy(buffer, answers.text.data() + answers.next, count);
    answers.next += count;
    if (answers.echo) {
        std::fwrite(buffer, 1, count, answers.echo);
        std::fflush(answers.echo);
    }
    return static_cast<ssize_t>(count);
}

// The answers the stream reads, kept here: the stream lives until the
// process ends, whether or not its reader closes it.
Answers answersRead;

int closeAnswers(void*)
{
    return 0;
}

}  // namespace

std::FILE* typedAnswers(const std::string& answers, std::FILE* echo)
{
    answersRead = {answers, 0, echo};
    cookie_io_functions_t functions{};
    functions.read = readLine;
    functions.close = closeAnswers;
    return fopencookie(&answersRead, "r", functions);
}
