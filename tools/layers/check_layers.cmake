# Checks that every source file includes only from its own layer and the layers below it:
#   core (with data) < platform < resources < storage < shell < views, archives < stats < app
#   < hosts/script < hosts/headless, hosts/qt
# views and archives are siblings and include neither each other, nor do hosts/headless and
# hosts/qt; storage sees only core. Both forms of include are read, "..." and <...>: a path
# that begins with one of our folders is ours whichever way it is written. Folders outside
# the layers (tests, bench, tools, fuzz, packaging) may include anything.
#
#   cmake -DROOT=<tree> -P tools/layers/check_layers.cmake
#
# Prints one line per upward include ("shell/x.cpp: includes views/y.h, above shell") and
# fails when there is any; prints the number of files checked otherwise.
if(NOT ROOT)
    message(FATAL_ERROR "usage: cmake -DROOT=<tree> -P check_layers.cmake")
endif()

# What each layer may include, besides itself. The folders under hosts/ are layers of their
# own, named by their path; a folder there that is not listed may be included by nobody.
set(allowed_core data)
set(allowed_data core)
set(allowed_platform core data)
set(allowed_resources core data platform)
set(allowed_storage core data)
set(allowed_shell core data platform resources storage)
set(allowed_views core data platform resources shell)
set(allowed_archives core data platform resources shell)
set(allowed_stats core data platform resources shell views archives)
set(allowed_app core data platform resources storage shell views archives stats)
set(kr_below_hosts core data platform resources storage shell views archives stats app)
set(allowed_hosts_script ${kr_below_hosts})
set(allowed_hosts_headless ${kr_below_hosts} hosts/script)
set(allowed_hosts_qt ${kr_below_hosts} hosts/script)
set(layers core data platform resources storage shell views archives stats app hosts/script
    hosts/headless hosts/qt)
# The first folders of the paths that are ours; an include of anything else is a system or
# library header.
set(roots core data platform resources storage shell views archives stats app hosts)

set(checked 0)
set(faults 0)
foreach(layer IN LISTS layers)
    string(REPLACE "/" "_" key "${layer}")
    file(GLOB_RECURSE files LIST_DIRECTORIES false "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp")
    foreach(file IN LISTS files)
        math(EXPR checked "${checked} + 1")
        file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
        file(RELATIVE_PATH relative "${ROOT}" "${file}")
        foreach(line IN LISTS lines)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*" "\\1" target
                                 "${line}")
            if(NOT target MATCHES "/")
                continue() # a file of the same folder, or a system header
            endif()
            string(REGEX MATCH "^[^/]+" root "${target}")
            list(FIND roots "${root}" known)
            if(known EQUAL -1)
                continue() # not one of ours (a system or library header)
            endif()
            # The layer the target belongs to: its first folder, or its first two under hosts/.
            set(top "${root}")
            if(root STREQUAL "hosts")
                string(REGEX MATCH "^hosts/[^/]+" top "${target}")
            endif()
            if(top STREQUAL layer)
                continue() # a file of the same layer
            endif()
            list(FIND allowed_${key} "${top}" ok)
            if(ok EQUAL -1)
                message("${relative}: includes ${target}, above ${layer}")
                math(EXPR faults "${faults} + 1")
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults GREATER 0)
    message(FATAL_ERROR "${faults} include(s) from a higher layer")
endif()
message("layers: ${checked} files, every include from the same layer or below")
