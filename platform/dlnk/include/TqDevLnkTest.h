/*
 * TqDevLnkTest.h: test hook of the device-link library.
 *
 * Not part of the library's interface for programs: tests use it to answer
 * the library's dialogs (password request, import file choice) without a
 * display.
 */
#ifndef TQDEVLNKTEST_H
#define TQDEVLNKTEST_H

#include "TqDevLnk.h"

#ifdef __cplusplus
extern "C"
{
#endif

#define DLNK_PROMPT_PASSWORD 1
#define DLNK_PROMPT_IMPORT_FILE 2

    /* Answers one prompt in place of its dialog. Return 1 for OK after writing a
     * NUL-terminated answer of at most capacity - 1 units into answer, or 0 for
     * Cancel. */
    typedef int (*DLNK_PROMPT_HOOK)(void* context, int prompt, DLNKWCHAR* answer, size_t capacity);

    /* A null hook brings the dialogs back. */
    DLNKAPI void Dlnk_Test_SetPromptHook(DLNK_PROMPT_HOOK hook, void* context);

#ifdef __cplusplus
}
#endif

#endif /* TQDEVLNKTEST_H */
