# Makes the installer from the portable zip: unpacks it, writes the file
# lists that the installer script includes, and runs NSIS.
#
#   cmake -DZIP=plorex-VERSION-win64.zip -DWORK=DIR -DMAKENSIS=makensis
#         -DSCRIPT=installer.nsi -DVERSION=x.y.z -DLICENSE=LICENSE
#         -DOUTPUT=setup.exe -P installer.cmake
#
# The file lists (WORK/files.nsh) let the uninstaller remove exactly what the
# installer put there. They define PLOREX_SIZE_KB (the folder's size for the
# installed-programs list) and two macros: PLOREX_INSTALL_FILES, one File
# command a file, and PLOREX_REMOVE_FILES, one Delete a file, then one RMDir a
# folder, the deepest first (RMDir without /r leaves a folder that holds
# anything the user put there). Sorted, so that the same zip gives the same
# lists.
if(NOT EXISTS ${ZIP})
    message(FATAL_ERROR "no ${ZIP}: make it first (`make windows`, or cpack -G ZIP in the build folder)")
endif()
if(NOT MAKENSIS)
    message(FATAL_ERROR "no makensis: install NSIS (scripts/install-deps windows)")
endif()
file(REMOVE_RECURSE ${WORK})
file(ARCHIVE_EXTRACT INPUT ${ZIP} DESTINATION ${WORK}/unpacked)
get_filename_component(top ${ZIP} NAME_WLE)
set(STAGING ${WORK}/unpacked/${top})
if(NOT EXISTS ${STAGING}/plorex.exe)
    message(FATAL_ERROR "${ZIP} holds no ${top}/plorex.exe")
endif()

file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${STAGING} ${STAGING}/*)
list(SORT entries)
set(files)
set(folders)
foreach(entry ${entries})
    if(IS_DIRECTORY ${STAGING}/${entry})
        list(APPEND folders ${entry})
    else()
        list(APPEND files ${entry})
    endif()
endforeach()
if(NOT files)
    message(FATAL_ERROR "installer-files: nothing staged in ${STAGING}")
endif()

# A path as NSIS reads it inside "...": Windows separators, "$" doubled.
function(nsis_path out path)
    string(REPLACE "$" "$$" path "${path}")
    string(REPLACE "/" "\\" path "${path}")
    set(${out} "${path}" PARENT_SCOPE)
endfunction()

set(size 0)
set(install "!macro PLOREX_INSTALL_FILES\n")
set(remove "!macro PLOREX_REMOVE_FILES\n")
set(current_folder "-")
foreach(file ${files})
    file(SIZE ${STAGING}/${file} bytes)
    math(EXPR size "${size} + ${bytes}")
    get_filename_component(folder ${file} DIRECTORY)
    nsis_path(windows_file ${file})
    nsis_path(windows_folder "${folder}")
    if(NOT folder STREQUAL current_folder)
        if(folder STREQUAL "")
            string(APPEND install "  SetOutPath \"$INSTDIR\"\n")
        else()
            string(APPEND install "  SetOutPath \"$INSTDIR\\${windows_folder}\"\n")
        endif()
        set(current_folder "${folder}")
    endif()
    string(APPEND install "  File \"${STAGING}/${file}\"\n")
    string(APPEND remove "  Delete \"$INSTDIR\\${windows_file}\"\n")
endforeach()
list(REVERSE folders)
foreach(folder ${folders})
    nsis_path(windows_folder ${folder})
    string(APPEND remove "  RMDir \"$INSTDIR\\${windows_folder}\"\n")
endforeach()
string(APPEND install "  SetOutPath \"$INSTDIR\"\n!macroend\n")
string(APPEND remove "!macroend\n")

math(EXPR size_kb "(${size} + 1023) / 1024")
file(WRITE ${WORK}/files.nsh "; Written by installer.cmake from ${top}.zip.\n"
    "!define PLOREX_SIZE_KB ${size_kb}\n${install}${remove}")

execute_process(COMMAND ${MAKENSIS} -V2 -DPLOREX_VERSION=${VERSION} -DPLOREX_FILES=${WORK}/files.nsh
        -DPLOREX_LICENSE=${LICENSE} -DPLOREX_OUTFILE=${OUTPUT} ${SCRIPT}
    COMMAND_ERROR_IS_FATAL ANY)
