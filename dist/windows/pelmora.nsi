; The Windows installer: a per-user install, no administrator rights needed.
; scripts/windows-viewer compiles it with makensis after packing the zip:
;   makensis -DVERSION=1.0.0 -DVERSION4=1.0.0.0 -DDIST=<the zip's folder>
;            -DFILES=<folder of install-files.nsh and uninstall-files.nsh>
;            -DICON=<pelmora.ico> -DOUTFILE=<setup.exe> pelmora.nsi
; The two file lists are made from the zip's folder, so the installer carries
; exactly what the zip does and its uninstaller removes exactly that.
;
; What it writes, all under HKEY_CURRENT_USER:
;   Software\Microsoft\Windows\CurrentVersion\Uninstall\Pelmora  Settings > Apps
;   Software\Classes\Pelmora.CharacterFile       the ProgID, opens with the viewer
;   Software\Classes\.bin\OpenWithProgids        "Open with" lists it
;   Software\Classes\.bin (default)              only when .bin had no handler
; The viewer's settings (Software\Pelmora\Pelmora, or pelmora.ini with a file
; "portable") are the user's: the uninstaller leaves them.

; A 64-bit installer, as the programs are: it needs no 32-bit subsystem, and
; its registry view is the programs' own.
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WinVer.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pelmora"
!define PROGID "Pelmora.CharacterFile"
!define PUBLISHER "The Pelmora developers"
; SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST): Explorer rereads the associations.
!define NOTIFY_ASSOCIATIONS "System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'"

Name "Pelmora"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Pelmora"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Pelmora ${VERSION}"

VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey /LANG=0 "ProductName" "Pelmora"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "Pelmora ${VERSION} Setup"
VIAddVersionKey /LANG=0 "LegalCopyright" "${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\pelmora.exe"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The installer speaks the user's language when it has it, else English.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

LangString NeedsWindows10 ${LANG_ENGLISH} "Pelmora needs Windows 10 or later."
LangString NeedsWindows10 ${LANG_JAPANESE} "Pelmora には Windows 10 以降が必要です。"

Function .onInit
    ${IfNot} ${AtLeastWin10}
        MessageBox MB_ICONSTOP|MB_OK "$(NeedsWindows10)" /SD IDOK
        Abort
    ${EndIf}
    SetShellVarContext current
FunctionEnd

Function un.onInit
    SetShellVarContext current
FunctionEnd

; An older (or the same) version is removed first by its own uninstaller,
; which knows its own files, wherever it was installed.
Function RemovePrevious
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
    ${AndIf} ${FileExists} "$0\uninstall.exe"
        ; _?= runs it in place and waits; it cannot delete itself then.
        ExecWait '"$0\uninstall.exe" /S _?=$0'
        Delete "$0\uninstall.exe"
        RMDir "$0"
    ${EndIf}
FunctionEnd

Section "Pelmora"
    Call RemovePrevious

    !include "${FILES}/install-files.nsh"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; The shortcut starts in the program's folder (the current SetOutPath).
    CreateShortcut "$SMPROGRAMS\Pelmora.lnk" "$INSTDIR\pelmora.exe" "" "$INSTDIR\pelmora.exe" 0

    WriteRegStr HKCU "Software\Classes\${PROGID}" "" "Pelmora character file"
    WriteRegStr HKCU "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\pelmora.exe,0"
    WriteRegStr HKCU "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\pelmora.exe" "%1"'
    WriteRegNone HKCU "Software\Classes\.bin\OpenWithProgids" "${PROGID}"
    ; .bin is a common extension: Pelmora becomes its default only when no
    ; program has claimed it, neither in the user's classes nor in the
    ; machine's (both are read: wine's HKCR shows only the machine's) nor by
    ; the user's own choice in Explorer.
    ReadRegStr $0 HKCU "Software\Classes\.bin" ""
    ReadRegStr $1 HKLM "Software\Classes\.bin" ""
    ReadRegStr $2 HKCU "Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.bin\UserChoice" "ProgId"
    ${If} "$0$1$2" == ""
        WriteRegStr HKCU "Software\Classes\.bin" "" "${PROGID}"
    ${EndIf}
    ${NOTIFY_ASSOCIATIONS}

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Pelmora"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pelmora.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
    ; Only the files the installer put there: a pelmora.ini or a "portable"
    ; file of the user's keeps the folder.
    !include "${FILES}/uninstall-files.nsh"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\Pelmora.lnk"

    DeleteRegKey HKCU "Software\Classes\${PROGID}"
    DeleteRegValue HKCU "Software\Classes\.bin\OpenWithProgids" "${PROGID}"
    DeleteRegKey /ifempty HKCU "Software\Classes\.bin\OpenWithProgids"
    ; The default goes only when it still names Pelmora.
    ReadRegStr $0 HKCU "Software\Classes\.bin" ""
    ${If} $0 == "${PROGID}"
        DeleteRegValue HKCU "Software\Classes\.bin" ""
    ${EndIf}
    DeleteRegKey /ifempty HKCU "Software\Classes\.bin"
    ${NOTIFY_ASSOCIATIONS}

    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
