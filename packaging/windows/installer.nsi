; The Windows installer: the portable folder installed for the current user
; (no administrator rights), with a Start-menu shortcut, an entry in the
; installed-programs list and an uninstaller that removes exactly what was
; installed. Made from the portable zip by installer.cmake (the
; plorex_installer target), which passes:
;   PLOREX_VERSION  the program's version (x.y.z)
;   PLOREX_FILES    the file lists it writes from the zip
;   PLOREX_LICENSE  the program's licence, shown before installing
;   PLOREX_OUTFILE  the installer to write
; Runs silently with /S; the uninstaller too.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; The installed files get the time of installing rather than that of the
; build, so that two builds of the same sources give the same installer.
SetDateSave off

!include MUI2.nsh
!include ${PLOREX_FILES}

!define PLOREX_NAME "Plorex"
!define PLOREX_PUBLISHER "The Plorex developers"
!define PLOREX_UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Plorex"
!define PLOREX_SHORTCUT "$SMPROGRAMS\Plorex.lnk"

Name "${PLOREX_NAME}"
OutFile "${PLOREX_OUTFILE}"
; Per user: the manifest asks for no elevation, and everything goes under the
; user's own profile and registry hive.
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Plorex"
InstallDirRegKey HKCU "${PLOREX_UNINSTALL_KEY}" "InstallLocation"
ManifestDPIAware true
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${PLOREX_VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PLOREX_NAME}"
VIAddVersionKey /LANG=0 "ProductVersion" "${PLOREX_VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${PLOREX_VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "${PLOREX_NAME} ${PLOREX_VERSION} Setup"
VIAddVersionKey /LANG=0 "CompanyName" "${PLOREX_PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright (c) 2026 ${PLOREX_PUBLISHER}"

!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\plorex.exe"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${PLOREX_LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The installer's texts come from NSIS in the user's UI language; the
; shortcut's comment is the program's own, as its desktop entry has it.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Russian"
LangString PLOREX_COMMENT ${LANG_ENGLISH} "Compute the six coefficients of a group"
LangString PLOREX_COMMENT ${LANG_RUSSIAN} "Расчет шести коэффициентов группы"

Function .onInit
    SetShellVarContext current
FunctionEnd

Function un.onInit
    SetShellVarContext current
FunctionEnd

Section "Plorex"
    !insertmacro PLOREX_INSTALL_FILES
    WriteUninstaller "$INSTDIR\Uninstall.exe"

    CreateShortcut "${PLOREX_SHORTCUT}" "$INSTDIR\plorex.exe" "" "$INSTDIR\plorex.exe" 0 \
        SW_SHOWNORMAL "" "$(PLOREX_COMMENT)"

    WriteRegStr HKCU "${PLOREX_UNINSTALL_KEY}" "DisplayName" "${PLOREX_NAME}"
    WriteRegStr HKCU "${PLOREX_UNINSTALL_KEY}" "DisplayVersion" "${PLOREX_VERSION}"
    WriteRegStr HKCU "${PLOREX_UNINSTALL_KEY}" "Publisher" "${PLOREX_PUBLISHER}"
    WriteRegStr HKCU "${PLOREX_UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\plorex.exe,0"
    WriteRegStr HKCU "${PLOREX_UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${PLOREX_UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKCU "${PLOREX_UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKCU "${PLOREX_UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${PLOREX_UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD HKCU "${PLOREX_UNINSTALL_KEY}" "EstimatedSize" ${PLOREX_SIZE_KB}
SectionEnd

Section "Uninstall"
    Delete "${PLOREX_SHORTCUT}"
    !insertmacro PLOREX_REMOVE_FILES
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    ; The user's programs folder and list of uninstallers, should installing
    ; have made them: each goes only when nothing else is left in it.
    RMDir "$LOCALAPPDATA\Programs"
    DeleteRegKey HKCU "${PLOREX_UNINSTALL_KEY}"
    DeleteRegKey /ifempty HKCU "Software\Microsoft\Windows\CurrentVersion\Uninstall"
SectionEnd
