; SPDX-FileCopyrightText: 2026 Somnolux developers
; SPDX-License-Identifier: GPL-3.0-or-later
;
; The Windows installer: the program in Program Files, a Start-menu
; shortcut, an entry in the list of installed programs and an uninstaller
; that removes all of it. Silent with /S, both ways. The build defines
; VERSION, PROGRAM_FILE (somnolux.exe), LICENCE_FILE, ICON_FILE and OUTFILE.
;
; Neither changes anything while Somnolux runs: they ask for it to be
; closed (Retry / Cancel); silently they end with EXIT_RUNNING. A file they
; cannot write or delete, whatever holds it, ends them with EXIT_LOCKED.
; Exit codes: 0 done, 1 cancelled by the user, 3 Somnolux runs, 4 a file is
; held by another program.

Unicode true
; A 64-bit installer: the program is 64-bit, and a 32-bit installer would
; put it in the 32-bit Program Files and registry.
Target amd64-unicode
ManifestDPIAware true
ManifestSupportedOS Win10
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "x64.nsh"
!include "LogicLib.nsh"

!define NAME "Somnolux"
!define PUBLISHER "Somnolux developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Somnolux"
; The mutex a running Somnolux holds (window/win32/running_mark.h).
!define RUNNING_MUTEX "Global\SomnoluxRunning"
!define EXIT_RUNNING 3
!define EXIT_LOCKED 4

Name "${NAME}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${NAME}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${NAME} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${NAME}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "FileDescription" "${NAME} ${VERSION} setup"
VIAddVersionKey "LegalCopyright" "2026 ${PUBLISHER}, GPL-3.0-or-later"

!define MUI_ICON "${ICON_FILE}"
!define MUI_UNICON "${ICON_FILE}"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_LICENSE "${LICENCE_FILE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Russian"

LangString StillRunning ${LANG_ENGLISH} "Somnolux is running. Close it, then choose Retry."
LangString StillRunning ${LANG_RUSSIAN} "Somnolux запущена. Закройте её и нажмите «Повтор»."
LangString FileHeld ${LANG_ENGLISH} "$R9 is in use by another program. Close that program, then choose Retry."
LangString FileHeld ${LANG_RUSSIAN} "Файл $R9 занят другой программой. Закройте её и нажмите «Повтор»."

; Until no Somnolux runs: the user closes it and retries, or cancels; a
; silent run ends at once. Before anything is changed. The box stands in
; front of the program's topmost window.
!macro CLOSED_FIRST
    ${Do}
        System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MUTEX}") p .r0'
        ${If} $0 == 0
            ${Break}
        ${EndIf}
        System::Call 'kernel32::CloseHandle(p r0)'
        ${If} ${Silent}
            SetErrorLevel ${EXIT_RUNNING}
            Quit
        ${EndIf}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION|MB_TOPMOST|MB_SETFOREGROUND "$(StillRunning)" IDRETRY retry
        SetErrorLevel ${EXIT_RUNNING}
        Quit
      retry:
    ${Loop}
!macroend

; The file $R9, when it is there, can be written (and so replaced or
; deleted); else the user closes what holds it and retries, or cancels, and
; a silent run ends. Asked before anything is changed.
!macro FREE_OR_STOP
    ${DoWhile} ${FileExists} $R9
        ClearErrors
        FileOpen $R8 $R9 a
        ${IfNot} ${Errors}
            FileClose $R8
            ${Break}
        ${EndIf}
        ${If} ${Silent}
            SetErrorLevel ${EXIT_LOCKED}
            Quit
        ${EndIf}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION|MB_TOPMOST|MB_SETFOREGROUND "$(FileHeld)" IDRETRY again
        SetErrorLevel ${EXIT_LOCKED}
        Quit
      again:
    ${Loop}
!macroend

; After a write or delete that went wrong anyway (a program started in
; between): the run ends with EXIT_LOCKED, not with success.
!macro STOP_ON_ERROR
    ${If} ${Errors}
        SetErrorLevel ${EXIT_LOCKED}
        Quit
    ${EndIf}
!macroend

Function .onInit
    SetRegView 64
    SetShellVarContext all
    !insertmacro CLOSED_FIRST
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
    !insertmacro CLOSED_FIRST
FunctionEnd

Function FreeOrStop
    !insertmacro FREE_OR_STOP
FunctionEnd

Function un.FreeOrStop
    !insertmacro FREE_OR_STOP
FunctionEnd

Section "Somnolux" SectionProgram
    SectionIn RO
    StrCpy $R9 "$INSTDIR\somnolux.exe"
    Call FreeOrStop
    StrCpy $R9 "$INSTDIR\LICENSE.txt"
    Call FreeOrStop
    StrCpy $R9 "$INSTDIR\uninstall.exe"
    Call FreeOrStop

    ; The folders this install makes above the program's own, innermost
    ; first, so that the uninstaller removes them again when they are empty.
    ${GetParent} "$INSTDIR" $R0
    StrCpy $R1 0
    ${DoUntil} ${FileExists} "$R0\*"
        IntOp $R1 $R1 + 1
        WriteRegStr HKLM "${UNINSTALL_KEY}" "CreatedFolder$R1" "$R0"
        ${GetParent} "$R0" $R0
        ${IfThen} $R0 == "" ${|} ${ExitDo} ${|}
    ${Loop}

    ClearErrors
    SetOutPath "$INSTDIR"
    File "/oname=somnolux.exe" "${PROGRAM_FILE}"
    File "/oname=LICENSE.txt" "${LICENCE_FILE}"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    !insertmacro STOP_ON_ERROR
    CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\somnolux.exe" "" "$INSTDIR\somnolux.exe" 0

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\somnolux.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    IntFmt $0 "0x%08X" $0
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "Uninstall"
    StrCpy $R9 "$INSTDIR\somnolux.exe"
    Call un.FreeOrStop
    StrCpy $R9 "$INSTDIR\LICENSE.txt"
    Call un.FreeOrStop
    ClearErrors
    Delete "$INSTDIR\somnolux.exe"
    Delete "$INSTDIR\LICENSE.txt"
    !insertmacro STOP_ON_ERROR
    Delete "$SMPROGRAMS\${NAME}.lnk"
    ; Run in place (_?=), the uninstaller cannot delete itself; run as the
    ; copy NSIS makes of it, it can.
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    ; The folders the install made, innermost first, each only when empty.
    StrCpy $R1 1
    ${Do}
        ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "CreatedFolder$R1"
        ${IfThen} $R0 == "" ${|} ${ExitDo} ${|}
        RMDir "$R0"
        IntOp $R1 $R1 + 1
    ${Loop}
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
