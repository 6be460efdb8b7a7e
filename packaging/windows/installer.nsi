; The Windows installer of Quindel-Versuch (Debian's makensis, 64-bit stub).
;
; tools/windows/package.sh passes:
;   DEFINES_NSH <file>          VERSION, PUBLISHER, ICON, LICENSE, WELCOME_BITMAP
;                               and HEADER_BITMAP, written by CMake (cmake/Windows.cmake)
;   FILES_NSH   <file>          File and Delete lines for exactly the portable folder
;   OUTFILE     <file>          the installer to write
;   SIGN        <command>       (only when signing) signs the file named after it
;
; For administrators: `setup.exe /S` installs silently for all users into
; Program Files, `/CurrentUser` for the user alone into his or her own
; programs folder (no administrator needed), `/D=C:\Path` (last on the line,
; no quotes) chooses another folder, `/NODESKTOP` leaves out the desktop
; shortcut and `/DESKTOP` brings it back; otherwise an upgrade keeps the
; choice of the install before. The uninstaller takes `/S` too. It removes
; exactly the files it installed, so a folder chosen by mistake loses nothing
; else.

Unicode true
!include "${DEFINES_NSH}"
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!define NAME "Quindel-Versuch"
!define EXE "quindel.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${NAME}"
; The main window's title in German and in English (app/window/MainWindow.cpp and
; translations/): a running copy is found by it.
!define WINDOW_TITLE_DE "Quindel-Versuch:    Steigen <--> Fallen"
!define WINDOW_TITLE_EN "Quindel-Versuch:    Rising <--> Falling"

; For all users (Program Files, with administrator rights) or for the user
; alone (his or her own programs folder, without): an administrator chooses on
; a page of its own, and installs for all users by default, /S as well; a
; user without administrator rights installs for himself or herself.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${NAME}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_FUNCTION RememberedChoices
!include "MultiUser.nsh"
!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "WinMessages.nsh"
!include "x64.nsh"
; QUINDEL_INSTALL_FILES and QUINDEL_UNINSTALL_FILES
!include "${FILES_NSH}"

Name "${NAME} ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "${NAME} ${VERSION}"
!ifdef SIGN
    !uninstfinalize '${SIGN} "%1"'
!endif

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${NAME}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "${NAME} Setup"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright (c) ${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${WELCOME_BITMAP}"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${WELCOME_BITMAP}"
!define MUI_HEADERIMAGE
!define MUI_HEADERIMAGE_RIGHT
!define MUI_HEADERIMAGE_BITMAP "${HEADER_BITMAP}"
!define MUI_HEADERIMAGE_UNBITMAP "${HEADER_BITMAP}"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
; The licence is information, not a contract to accept: "Next" goes on.
!define MUI_LICENSEPAGE_TEXT_BOTTOM "$(LicenseBottom)"
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; The installer runs with administrator rights; the program it starts at the
; end must not. Explorer starts it as the user who is signed in.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartProgram
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The installer speaks the system's language: German, or else English.
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "English"

LangString ProgramSection ${LANG_GERMAN} "Programm"
LangString ProgramSection ${LANG_ENGLISH} "Program"
LangString ProgramDescription ${LANG_GERMAN} "Quindel-Versuch mit Qt, den Übersetzungen und den Lizenztexten, und sein Eintrag im Startmenü. Immer dabei."
LangString ProgramDescription ${LANG_ENGLISH} "Quindel-Versuch with Qt, the translations and the licence texts, and its entry in the Start menu. Always there."
LangString DesktopSection ${LANG_GERMAN} "Desktop-Verknüpfung"
LangString DesktopSection ${LANG_ENGLISH} "Desktop shortcut"
LangString DesktopDescription ${LANG_GERMAN} "Eine Verknüpfung auf dem Desktop, die Quindel-Versuch startet."
LangString DesktopDescription ${LANG_ENGLISH} "A shortcut on the desktop that starts Quindel-Versuch."
LangString ShortcutComment ${LANG_GERMAN} "Öltröpfchenversuch zur Bestimmung der Elementarladung"
LangString ShortcutComment ${LANG_ENGLISH} "The oil-drop experiment that measures the elementary charge"
LangString LicenseBottom ${LANG_GERMAN} "Quindel-Versuch steht unter dieser Lizenz. Die Lizenzen von Qt und den übrigen mitgelieferten Teilen liegen im Programmordner unter „licenses“."
LangString LicenseBottom ${LANG_ENGLISH} "Quindel-Versuch is under this licence. The licences of Qt and of the other parts that come with it are in the program's folder, under “licenses”."
LangString NeedsWindows64 ${LANG_GERMAN} "${NAME} braucht ein 64-Bit-Windows."
LangString NeedsWindows64 ${LANG_ENGLISH} "${NAME} needs 64-bit Windows."
LangString NeedsAdministrator ${LANG_GERMAN} "${NAME} ist für alle Benutzer installiert: Nur ein Administrator kann es entfernen."
LangString NeedsAdministrator ${LANG_ENGLISH} "${NAME} is installed for all users: only an administrator can remove it."
LangString ProgramRunning ${LANG_GERMAN} "${NAME} läuft noch. Bitte beenden Sie es und klicken Sie dann auf „Wiederholen“."
LangString ProgramRunning ${LANG_ENGLISH} "${NAME} is still running. Please end it, then click Retry."
LangString ProgramStillRunning ${LANG_GERMAN} "${NAME} läuft noch und hat sich nicht beenden lassen."
LangString ProgramStillRunning ${LANG_ENGLISH} "${NAME} is still running and did not end."

; Whether a copy of the program in $INSTDIR runs: Windows refuses to open a
; running program's file for writing (whoever started it), and the window of
; a copy in this session has the program's title.
!macro IS_RUNNING_FUNCTION un
Function ${un}IsRunning
    Push $0
    StrCpy $0 0
    ${If} ${FileExists} "$INSTDIR\${EXE}"
        ClearErrors
        FileOpen $0 "$INSTDIR\${EXE}" a
        ${If} ${Errors}
            StrCpy $0 1
        ${Else}
            FileClose $0
            StrCpy $0 0
        ${EndIf}
    ${EndIf}
    ${If} $0 == 0
        FindWindow $0 "" "${WINDOW_TITLE_DE}"
        ${If} $0 == 0
            FindWindow $0 "" "${WINDOW_TITLE_EN}"
        ${EndIf}
    ${EndIf}
    Exch $0
FunctionEnd

; Before files are replaced or removed, the program must have ended. The user
; is asked to end it; a silent run closes its window as its close button
; would and, if it still runs after ten seconds (its log holds rows not yet
; saved, and it asks about them first), stops with an error.
Function ${un}EndRunningProgram
    Push $0
    Push $1
    StrCpy $1 0
    ${Do}
        Call ${un}IsRunning
        Pop $0
        ${If} $0 == 0
            ${Break}
        ${EndIf}
        ${If} ${Silent}
            ${If} $1 >= 20
                DetailPrint "$(ProgramStillRunning)"
                Abort "$(ProgramStillRunning)"
            ${EndIf}
            FindWindow $0 "" "${WINDOW_TITLE_DE}"
            ${If} $0 != 0
                SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=1000
            ${EndIf}
            FindWindow $0 "" "${WINDOW_TITLE_EN}"
            ${If} $0 != 0
                SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=1000
            ${EndIf}
            IntOp $1 $1 + 1
            Sleep 500
        ${Else}
            MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(ProgramRunning)" IDRETRY retry
            Abort "$(ProgramStillRunning)"
            retry:
        ${EndIf}
    ${Loop}
    Pop $1
    Pop $0
FunctionEnd
!macroend
!insertmacro IS_RUNNING_FUNCTION ""
!insertmacro IS_RUNNING_FUNCTION "un."

Section "$(ProgramSection)" SecProgram
    SectionIn RO
    Call EndRunningProgram
    !insertmacro QUINDEL_INSTALL_FILES
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortCut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0 \
        SW_SHOWNORMAL "" "$(ShortcutComment)"
    ; The desktop shortcut section below puts it back when chosen.
    Delete "$DESKTOP\${NAME}.lnk"
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "DesktopShortcut" 0

    ; Apps & features (for all users or for this user: MultiUser's context)
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE},0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    IntFmt $0 "0x%08X" $0
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "$(DesktopSection)" SecDesktop
    CreateShortCut "$DESKTOP\${NAME}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0 \
        SW_SHOWNORMAL "" "$(ShortcutComment)"
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "DesktopShortcut" 1
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${SecProgram} "$(ProgramDescription)"
    !insertmacro MUI_DESCRIPTION_TEXT ${SecDesktop} "$(DesktopDescription)"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; An upgrade keeps what the install before chose: no desktop shortcut when it
; had none. MultiUser calls this whenever the install mode is set, so it reads
; the entry of that mode.
Function RememberedChoices
    ClearErrors
    ReadRegDWORD $0 SHCTX "${UNINSTALL_KEY}" "DesktopShortcut"
    ${If} ${Errors}
        SectionSetFlags ${SecDesktop} ${SF_SELECTED}
    ${ElseIf} $0 == 0
        SectionSetFlags ${SecDesktop} 0
    ${Else}
        SectionSetFlags ${SecDesktop} ${SF_SELECTED}
    ${EndIf}
FunctionEnd

Function StartProgram
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\${EXE}"'
FunctionEnd

Function .onInit
    ${IfNot} ${RunningX64}
        MessageBox MB_ICONSTOP "$(NeedsWindows64)" /SD IDOK
        Abort
    ${EndIf}
    SetRegView 64
    !insertmacro MULTIUSER_INIT
    ; /NODESKTOP and /DESKTOP (for silent installs) override the choice kept.
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/NODESKTOP" $1
    ${IfNot} ${Errors}
        SectionSetFlags ${SecDesktop} 0
    ${EndIf}
    ClearErrors
    ${GetOptions} $0 "/DESKTOP" $1
    ${IfNot} ${Errors}
        SectionSetFlags ${SecDesktop} ${SF_SELECTED}
    ${EndIf}
FunctionEnd

Function un.onInit
    SetRegView 64
    !insertmacro MULTIUSER_UNINIT
    ; An install for the user alone is one whose folder this user's entry
    ; names; any other is for all users and needs an administrator.
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
        Call un.MultiUser.InstallMode.CurrentUser
    ${ElseIf} $MultiUser.InstallMode == "CurrentUser"
        MessageBox MB_ICONSTOP "$(NeedsAdministrator)" /SD IDOK
        Quit
    ${EndIf}
FunctionEnd

Section "Uninstall"
    Call un.EndRunningProgram
    Delete "$SMPROGRAMS\${NAME}.lnk"
    Delete "$DESKTOP\${NAME}.lnk"
    !insertmacro QUINDEL_UNINSTALL_FILES
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
