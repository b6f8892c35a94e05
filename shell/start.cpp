#include "start.h"

#include "../platform/platform.h"
#include "lesson_play.h"
#include "page.h"
#include "watching.h"

#include <cstdio>

bool readOwnOptions(int argc, char** argv, const char* program, const char* help,
                    int initialSide, ExportRequest& request, int& status)
{
    prepareProcess();
    status = 0;
    if (answerOwnOption(argc, argv, program, help, stdout))
        return false;
    status = 2;
    return readExportRequest(argc, argv, program, initialSide, request, stderr);
}

bool morphHasNextLevel(const ExportRequest& request, const ViewerProgram& viewer)
{
    if (request.morph < 0.0 || *viewer.level < viewer.highestLevel)
        return true;
    std::fprintf(stderr, "%s: --morph ide od unetog nivoa ka sledecem, a %d je najvisi nivo\n",
                 viewer.name, viewer.highestLevel);
    std::fflush(stderr);
    return false;
}

int exportPictures(const Scene& scene, const ExportRequest& request,
                   const ViewerProgram& viewer)
{
    return writeRequestedPictures(scene, request, viewer.name,
                                  {createFileBeside, replaceFile, discardFile}, stderr);
}

std::FILE* dialogueInput(const ExportRequest& request, const ViewerProgram& viewer)
{
    if (request.lesson.empty())
        return stdin;
    if (!readLesson(viewer, request.lesson, stderr))
        return nullptr;
    std::FILE* answers = typedAnswers(lessonAnswers(), stdout);
    if (!answers) {
        std::fprintf(stderr, "%s: lekcija \"%s\" ne moze da odgovori na pitanja\n", viewer.name,
                     request.lesson.c_str());
        std::fflush(stderr);
    }
    return answers;
}

void windowCreated(const ViewerProgram& viewer)
{
    identifyWindow(viewer.name, viewer.className, *viewer.icon);
    useProgram(viewer);
    listenForPageRequests(answerPageRequest);
    if (lessonRead()) {
        watching.stateLineShown = true;
        startLesson();
    }
}
