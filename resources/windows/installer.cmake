# The installer target of the Windows build: include() it after Project1
# exists. Makes ReverseDigits-<major.minor.patch>-setup.exe in the build
# folder with NSIS (scripts/windows/make-installer.sh), with the project's
# version, and sets WINDOWS_INSTALLER to its path. WINDOWS_PROGRAM, when set,
# names the Project1.exe to package instead of the target's.
if(NOT WINDOWS_PROGRAM)
    set(WINDOWS_PROGRAM $<TARGET_FILE:Project1>)
    set(_program_target Project1)
endif()
set(WINDOWS_INSTALLER
    ${CMAKE_BINARY_DIR}/ReverseDigits-${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}-setup.exe)
add_custom_command(OUTPUT ${WINDOWS_INSTALLER}
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../../scripts/windows/make-installer.sh
            ${WINDOWS_PROGRAM} ${PROJECT_VERSION} ${WINDOWS_INSTALLER}
    DEPENDS ${_program_target}
            ${CMAKE_CURRENT_LIST_DIR}/installer.nsi
            ${CMAKE_CURRENT_LIST_DIR}/Project1.ico
    COMMENT "Making the installer with NSIS"
    VERBATIM)
add_custom_target(installer ALL DEPENDS ${WINDOWS_INSTALLER})
