# Installs the build into a fresh prefix and checks the files that the
# validators do not tie together: the icon that the desktop entry names, at
# each size, and the metainfo's newest release against the project's version.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} OUTPUT_QUIET RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

file(STRINGS ${ENTRY} icon REGEX "^Icon=")
string(REPLACE "Icon=" "" icon "${icon}")
foreach(picture 32x32/apps/${icon}.png 256x256/apps/${icon}.png scalable/apps/${icon}.svg)
    if(NOT EXISTS ${ICONS}/${picture})
        message(FATAL_ERROR "the desktop entry's icon is missing: ${ICONS}/${picture}")
    endif()
endforeach()

file(READ ${METAINFO} metainfo)
string(REGEX MATCH "<release version=\"([^\"]*)\"" release "${metainfo}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    message(FATAL_ERROR "the newest release in ${METAINFO} is '${CMAKE_MATCH_1}', the project is ${VERSION}")
endif()
