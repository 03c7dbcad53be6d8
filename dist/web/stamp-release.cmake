# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Stamps the page's service worker with the files it keeps (every file of
# the page's folder but the worker itself and the licences' texts), and the
# digest of their contents, so that any change to them is a new release:
#   cmake -DFOLDER=DIR -P stamp-release.cmake
# Each file gives a line "NAME SHA256\n", in the order of their names; the
# release's digest is the SHA-256 of those lines. The worker checks what it
# fetches against it.
set(worker "${FOLDER}/service-worker.js")
file(READ "${worker}" script)
# The files at the top: the guide beside the page is not the page's.
file(GLOB names LIST_DIRECTORIES false RELATIVE "${FOLDER}" "${FOLDER}/*")
list(FILTER names EXCLUDE REGEX "^service-worker\\.js$|\\.txt$")
list(SORT names)
set(lines "")
set(quoted "")
foreach(name IN LISTS names)
    file(SHA256 "${FOLDER}/${name}" digest)
    string(APPEND lines "${name} ${digest}\n")
    list(APPEND quoted "'${name}'")
endforeach()
string(SHA256 contents "${lines}")
list(JOIN quoted ", " files)
# Stamped once by the build, and again by a check that makes a new release of it.
foreach(field "\nconst files = \\[[^]]*\\];" "\nconst contents = '[^']*';")
    if(NOT script MATCHES "${field}")
        message(FATAL_ERROR "${worker} has no ${field} to stamp")
    endif()
endforeach()
string(REGEX REPLACE "\nconst files = \\[[^]]*\\];" "\nconst files = [${files}];" script "${script}")
string(REGEX REPLACE "\nconst contents = '[^']*';" "\nconst contents = '${contents}';" stamped "${script}")
file(WRITE "${worker}" "${stamped}")
