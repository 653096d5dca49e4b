; The installer of the Windows program, made on Linux with makensis:
;   makensis -DEXE=<Project1.exe> -DVERSION=<a.b.c.d> -DOUTFILE=<setup.exe> installer.nsi
; (scripts/windows/make-installer.sh does it, with the project's version).
; It installs Project1.exe, a Start-menu shortcut and an uninstaller
; registered with Windows.
;
; School computers often deny administrator rights, so it never asks for
; them: started normally it installs for the current user (the user's local
; Programs folder, HKCU); started as administrator it installs for all users
; (Program Files, HKLM). /CurrentUser and /AllUsers on the command line
; choose either way; /AllUsers without the rights stops with a message.

Unicode true
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma
ManifestDPIAware false

!define APPKEY "ReverseDigits"
!define APPNAME "Перестановка цифр"
!define PUBLISHER "ReverseDigits"
!define UNINSTKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APPKEY}"

!ifndef EXE
  !error "makensis -DEXE=<path to Project1.exe> is needed"
!endif
!ifndef VERSION
  !error "makensis -DVERSION=<four numbers, as 1.0.0.0> is needed"
!endif
!ifndef OUTFILE
  !error "makensis -DOUTFILE=<path of the installer to make> is needed"
!endif

; In quotes, the name reads right in the pages' sentences ("мастер установки «…»").
Name "«${APPNAME}»"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${APPKEY}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductName" "${APPNAME}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка программы «${APPNAME}»"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "${PUBLISHER}"

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define MUI_ICON "${__FILEDIR__}\Project1.ico"
!define MUI_UNICON "${__FILEDIR__}\Project1.ico"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\Project1.exe"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

; ---- For whom: the current user, or everyone when run as administrator ----

; Leaves 1 on the stack when this process runs elevated ("as administrator",
; or an administrator with UAC off), 0 otherwise. An administrator's normal
; start runs with the limited token and counts as 0, as a pupil's does.
!macro PushElevated
  System::Call 'advapi32::OpenProcessToken(p -1, i 8, *p .r8) i .r9'
  StrCpy $7 0
  ${If} $9 != 0
    ; TokenElevation (20): one DWORD, TokenIsElevated.
    System::Call 'advapi32::GetTokenInformation(p r8, i 20, *i .r7, i 4, *i .r9)'
    System::Call 'kernel32::CloseHandle(p r8)'
  ${EndIf}
  ${If} $7 != 0
    Push 1
  ${Else}
    Push 0
  ${EndIf}
!macroend

!macro ChooseAllUsers
  SetShellVarContext all
  StrCpy $INSTDIR "$PROGRAMFILES64\${APPKEY}"
!macroend

!macro ChooseCurrentUser
  SetShellVarContext current
  StrCpy $INSTDIR "$LOCALAPPDATA\Programs\${APPKEY}"
!macroend

Function .onInit
  SetRegView 64
  ${GetParameters} $R0
  !insertmacro PushElevated
  Pop $R1
  ClearErrors
  ${GetOptions} $R0 "/AllUsers" $R2
  ${IfNot} ${Errors}
    ${If} $R1 != 1
      MessageBox MB_ICONSTOP "Для установки для всех пользователей запустите установку от имени администратора." /SD IDOK
      Abort
    ${EndIf}
    !insertmacro ChooseAllUsers
    Return
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/CurrentUser" $R2
  ${IfNot} ${Errors}
    !insertmacro ChooseCurrentUser
    Return
  ${EndIf}
  ${If} $R1 == 1
    !insertmacro ChooseAllUsers
  ${Else}
    !insertmacro ChooseCurrentUser
  ${EndIf}
FunctionEnd

; ---- Installing --------------------------------------------------------------
; SHCTX is HKLM for all users and HKCU for one, after SetShellVarContext.

Section
  SetOutPath "$INSTDIR"
  File "/oname=Project1.exe" "${EXE}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${APPNAME}.lnk" "$INSTDIR\Project1.exe" "" "$INSTDIR\Project1.exe" 0

  WriteRegStr SHCTX "${UNINSTKEY}" "DisplayName" "${APPNAME}"
  WriteRegStr SHCTX "${UNINSTKEY}" "DisplayIcon" "$INSTDIR\Project1.exe,0"
  WriteRegStr SHCTX "${UNINSTKEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTKEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTKEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTKEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTKEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTKEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTKEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $R0 $R1 $R2
  WriteRegDWORD SHCTX "${UNINSTKEY}" "EstimatedSize" $R0
SectionEnd

; ---- Uninstalling ------------------------------------------------------------
; The uninstaller removes the installation it belongs to: for all users when
; the machine-wide key names its folder, for the current user otherwise.

Function un.onInit
  SetRegView 64
  ReadRegStr $R0 HKLM "${UNINSTKEY}" "InstallLocation"
  ${If} $R0 == $INSTDIR
    !insertmacro PushElevated
    Pop $R1
    ${If} $R1 != 1
      MessageBox MB_ICONSTOP "Программу установили для всех пользователей: удалите её от имени администратора." /SD IDOK
      Abort
    ${EndIf}
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
FunctionEnd

Section Uninstall
  Delete "$SMPROGRAMS\${APPNAME}.lnk"
  Delete "$INSTDIR\Project1.exe"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTKEY}"
SectionEnd
