# Checks that every source file includes only from its own layer and the layers below it:
#   core (with data) < platform < resources < storage < shell < views, archives < app < hosts
# views and archives are siblings and include neither each other; storage sees only core.
# Folders outside the layers (tests, bench, tools, packaging) may include anything.
#
#   cmake -DROOT=<tree> -P tools/layers/check_layers.cmake
#
# Prints one line per upward include ("shell/x.cpp:12: includes views/y.h, above shell") and
# fails when there is any; prints the number of files checked otherwise.
if(NOT ROOT)
    message(FATAL_ERROR "usage: cmake -DROOT=<tree> -P check_layers.cmake")
endif()

# What each layer may include, besides itself.
set(allowed_core data)
set(allowed_data core)
set(allowed_platform core data)
set(allowed_resources core data platform)
set(allowed_storage core data)
set(allowed_shell core data platform resources storage)
set(allowed_views core data platform resources shell)
set(allowed_archives core data platform resources shell)
set(allowed_app core data platform resources storage shell views archives)
set(allowed_hosts core data platform resources storage shell views archives app)
set(layers core data platform resources storage shell views archives app hosts)

set(checked 0)
set(faults 0)
foreach(layer IN LISTS layers)
    file(GLOB_RECURSE files LIST_DIRECTORIES false "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp")
    foreach(file IN LISTS files)
        math(EXPR checked "${checked} + 1")
        file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        file(RELATIVE_PATH relative "${ROOT}" "${file}")
        foreach(line IN LISTS lines)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" target "${line}")
            string(REGEX MATCH "^[^/]+" top "${target}")
            if(NOT target MATCHES "/" OR top STREQUAL layer)
                continue() # a file of the same folder, or of the same layer
            endif()
            list(FIND layers "${top}" known)
            if(known EQUAL -1)
                continue() # not one of ours (a system or library header)
            endif()
            list(FIND allowed_${layer} "${top}" ok)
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
