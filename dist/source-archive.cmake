# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Writes Velkaro's source as a .tar.gz:
#   cmake -DSOURCE_DIR=... -DOUTPUT=... -DPREFIX=velkaro-VERSION -P source-archive.cmake
# From a Git checkout, what is committed; from an unpacked archive, the tree
# itself without its build folders.
if(EXISTS "${SOURCE_DIR}/.git")
    execute_process(COMMAND git -C "${SOURCE_DIR}" archive --format=tar.gz --prefix=${PREFIX}/ -o "${OUTPUT}" HEAD
                    COMMAND_ERROR_IS_FATAL ANY)
else()
    file(GLOB entries RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*" "${SOURCE_DIR}/.ci" "${SOURCE_DIR}/.reuse"
         "${SOURCE_DIR}/.gitignore")
    list(FILTER entries EXCLUDE REGEX "^build")
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar czf "${OUTPUT}" -- ${entries}
                    WORKING_DIRECTORY "${SOURCE_DIR}" COMMAND_ERROR_IS_FATAL ANY)
endif()
