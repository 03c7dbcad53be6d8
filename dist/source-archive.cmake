# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Writes Velkaro's source as a .tar.gz:
#   cmake -DSOURCE_DIR=... -DOUTPUT=... -DPREFIX=velkaro-VERSION -P source-archive.cmake
# From a Git checkout, what is committed; from an unpacked archive, or a
# checkout that Git cannot read here (not installed, or a worktree whose
# repository lies outside the Debian root the build runs in), the tree itself
# without its build folders and Git's own.
find_program(GIT git)
set(readable_checkout FALSE)
if(EXISTS "${SOURCE_DIR}/.git" AND GIT)
    # Only read, and the checkout may be another user's (a build run through sudo).
    set(git "${GIT}" -c "safe.directory=${SOURCE_DIR}" -C "${SOURCE_DIR}")
    execute_process(COMMAND ${git} rev-parse --verify HEAD RESULT_VARIABLE unreadable OUTPUT_QUIET ERROR_QUIET)
    if(NOT unreadable)
        set(readable_checkout TRUE)
    endif()
endif()
if(readable_checkout)
    execute_process(COMMAND ${git} archive --format=tar.gz --prefix=${PREFIX}/ -o "${OUTPUT}" HEAD
                    COMMAND_ERROR_IS_FATAL ANY)
else()
    file(GLOB entries RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*" "${SOURCE_DIR}/.ci" "${SOURCE_DIR}/.reuse"
         "${SOURCE_DIR}/.gitignore")
    list(FILTER entries EXCLUDE REGEX "^(build|\\.git$)")
    list(REMOVE_DUPLICATES entries)
    # Under the same top folder as Git's archive has.
    set(staging "${OUTPUT}.tree")
    file(REMOVE_RECURSE "${staging}")
    foreach(entry IN LISTS entries)
        file(COPY "${SOURCE_DIR}/${entry}" DESTINATION "${staging}/${PREFIX}")
    endforeach()
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar czf "${OUTPUT}" -- "${PREFIX}"
                    WORKING_DIRECTORY "${staging}" COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE "${staging}")
endif()
