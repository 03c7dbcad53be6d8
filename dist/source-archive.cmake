# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Writes Velkaro's source as a .tar.gz:
#   cmake -DSOURCE_DIR=... -DOUTPUT=... -DPREFIX=velkaro-VERSION -DSOURCE_DATE_EPOCH=SECONDS
#         -DSOURCE_DATE_FILE=NAME -P source-archive.cmake
# From a Git checkout, what is committed; from an unpacked archive, or a
# checkout that Git cannot read here (not installed, or a worktree whose
# repository lies outside the Debian root the build runs in), the tree itself
# without its build folders, Git's own and what Git leaves out of archives.
# Either way the same bytes for the same files: an archive rebuilt from its
# own unpacked tree is the archive it came from. It carries the time it was
# made with in SOURCE_DATE_FILE, for a build without Git.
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
set(staging "${OUTPUT}.tree")
file(REMOVE_RECURSE "${staging}")
file(MAKE_DIRECTORY "${staging}")
if(readable_checkout)
    execute_process(COMMAND ${git} archive --format=tar --prefix=${PREFIX}/ HEAD
                    COMMAND tar -x -C "${staging}" COMMAND_ERROR_IS_FATAL ANY)
else()
    file(GLOB entries RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*" "${SOURCE_DIR}/.ci" "${SOURCE_DIR}/.reuse"
         "${SOURCE_DIR}/.gitignore" "${SOURCE_DIR}/.gitattributes")
    list(FILTER entries EXCLUDE REGEX "^(build|\\.git$)")
    list(REMOVE_DUPLICATES entries)
    foreach(entry IN LISTS entries)
        file(COPY "${SOURCE_DIR}/${entry}" DESTINATION "${staging}/${PREFIX}")
    endforeach()
    # What .gitattributes keeps out of Git's archives stays out of this one.
    file(STRINGS "${SOURCE_DIR}/.gitattributes" attributes REGEX "^[^#].* export-ignore$")
    foreach(attribute IN LISTS attributes)
        string(REGEX REPLACE " +export-ignore$" "" pattern "${attribute}")
        file(GLOB ignored "${staging}/${PREFIX}/${pattern}")
        if(ignored)
            file(REMOVE ${ignored})
        endif()
    endforeach()
endif()
file(WRITE "${staging}/${PREFIX}/${SOURCE_DATE_FILE}" "${SOURCE_DATE_EPOCH}\n")
# Named in order, dated, owned and permitted alike whoever packs it, wherever.
execute_process(COMMAND tar --sort=name --format=gnu --mtime=@${SOURCE_DATE_EPOCH}
                        --owner=0 --group=0 --numeric-owner --mode=u+rw,go=rX,a-st
                        -cf - -C "${staging}" "${PREFIX}"
                COMMAND gzip -9n
                OUTPUT_FILE "${OUTPUT}" COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE "${staging}")
