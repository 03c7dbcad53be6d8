# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Stamps the page's service worker with the digest of the files it keeps, as
# they lie in the page's folder, so that any change to them is a new release:
#   cmake -DFOLDER=DIR -P stamp-release.cmake
# Each file gives a line "NAME SHA256\n", in the worker's order; the release's
# digest is the SHA-256 of those lines. The worker checks what it fetches
# against it.
set(worker "${FOLDER}/service-worker.js")
file(READ "${worker}" script)
if(NOT script MATCHES "\nconst files = \\[([^]]*)\\];")
    message(FATAL_ERROR "${worker} names no files to keep")
endif()
string(REGEX MATCHALL "'[^']+'" names "${CMAKE_MATCH_1}")
set(lines "")
foreach(name IN LISTS names)
    string(REPLACE "'" "" name "${name}")
    if(NOT EXISTS "${FOLDER}/${name}")
        message(FATAL_ERROR "The page's folder has no ${name}, which its service worker keeps")
    endif()
    file(SHA256 "${FOLDER}/${name}" digest)
    string(APPEND lines "${name} ${digest}\n")
endforeach()
string(SHA256 contents "${lines}")
string(REGEX REPLACE "\nconst contents = '[^']*';" "\nconst contents = '${contents}';" stamped "${script}")
file(WRITE "${worker}" "${stamped}")
