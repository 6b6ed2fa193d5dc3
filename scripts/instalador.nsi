; The Windows installer of the program, built by scripts/windows.sh with
; Debian's makensis:
;   makensis -DVERSION=3.1 -DORIGEN=<folder of the zip's files>
;            -DARCHIVOS=<list to install> -DQUITAR=<list to remove>
;            -DSALIDA=<installer .exe> scripts/instalador.nsi
;
; Per user (no administrator rights, into %LOCALAPPDATA%\Programs\Estabilidad)
; by default; for every user of the PC (into Program Files) when run as
; administrator. /USUARIO and /TODOS choose either explicitly; /S installs
; silently and /D=<folder> (last on the line) chooses the folder.
; The uninstaller removes the files it installed and its registry entries,
; and nothing of the user's: studies, audit trails and settings stay.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "x64.nsh"

!define PRODUCTO "Estabilidad analítica"
!define EDITOR "Laboratorio farmacéutico"
!define CLAVE_DESINSTALAR "Software\Microsoft\Windows\CurrentVersion\Uninstall\Estabilidad"
!define TIPO_ARCHIVO "Estabilidad.Estudio"
!define ACCESO "$SMPROGRAMS\${PRODUCTO}.lnk"

Name "${PRODUCTO} ${VERSION}"
OutFile "${SALIDA}"
BrandingText "${PRODUCTO} ${VERSION}"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=3082 "ProductName" "${PRODUCTO}"
VIAddVersionKey /LANG=3082 "CompanyName" "${EDITOR}"
VIAddVersionKey /LANG=3082 "FileDescription" "Instalador de ${PRODUCTO}"
VIAddVersionKey /LANG=3082 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=3082 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=3082 "LegalCopyright" "${EDITOR}"

!define MUI_ICON "${ICONO}"
!define MUI_UNICON "${ICONO}"
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\estabilidad.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Spanish"

Var TodosLosUsuarios

; Every user of the PC (HKLM, Program Files, the common Start menu) or only
; this one (HKCU, %LOCALAPPDATA%\Programs, the user's Start menu).
!macro Contexto todos
  ${If} ${todos} == 1
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
!macroend

Function .onInit
  SetRegView 64
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/TODOS" $1
  ${IfNot} ${Errors}
    StrCpy $TodosLosUsuarios 1
  ${Else}
    ClearErrors
    ${GetOptions} $0 "/USUARIO" $1
    ${IfNot} ${Errors}
      StrCpy $TodosLosUsuarios 0
    ${Else}
      UserInfo::GetAccountType
      Pop $1
      ${If} $1 == "Admin"
        StrCpy $TodosLosUsuarios 1
      ${Else}
        StrCpy $TodosLosUsuarios 0
      ${EndIf}
    ${EndIf}
  ${EndIf}
  ${If} $TodosLosUsuarios == 1
    UserInfo::GetAccountType
    Pop $1
    ${If} $1 != "Admin"
      MessageBox MB_ICONSTOP "Para instalar el programa para todos los usuarios hace falta ser administrador." /SD IDOK
      SetErrorLevel 740
      Quit
    ${EndIf}
  ${EndIf}
  !insertmacro Contexto $TodosLosUsuarios
  ; /D=<folder> has already set the folder; otherwise the usual one.
  ${If} $INSTDIR == ""
    ${If} $TodosLosUsuarios == 1
      StrCpy $INSTDIR "$PROGRAMFILES64\Estabilidad"
    ${Else}
      StrCpy $INSTDIR "$LOCALAPPDATA\Programs\Estabilidad"
    ${EndIf}
  ${EndIf}
FunctionEnd

Section "Programa"
  SetOutPath "$INSTDIR"
  !include "${ARCHIVOS}"
  WriteUninstaller "$INSTDIR\desinstalar.exe"

  SetOutPath "$INSTDIR"
  CreateShortcut "${ACCESO}" "$INSTDIR\estabilidad.exe" "" "$INSTDIR\estabilidad.exe" 0

  ; Apps & features
  WriteRegStr SHCTX "${CLAVE_DESINSTALAR}" "DisplayName" "${PRODUCTO}"
  WriteRegStr SHCTX "${CLAVE_DESINSTALAR}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${CLAVE_DESINSTALAR}" "Publisher" "${EDITOR}"
  WriteRegStr SHCTX "${CLAVE_DESINSTALAR}" "DisplayIcon" "$INSTDIR\estabilidad.exe,0"
  WriteRegStr SHCTX "${CLAVE_DESINSTALAR}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${CLAVE_DESINSTALAR}" "UninstallString" '"$INSTDIR\desinstalar.exe"'
  WriteRegStr SHCTX "${CLAVE_DESINSTALAR}" "QuietUninstallString" '"$INSTDIR\desinstalar.exe" /S'
  WriteRegDWORD SHCTX "${CLAVE_DESINSTALAR}" "NoModify" 1
  WriteRegDWORD SHCTX "${CLAVE_DESINSTALAR}" "NoRepair" 1
  WriteRegDWORD SHCTX "${CLAVE_DESINSTALAR}" "TodosLosUsuarios" $TodosLosUsuarios
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD SHCTX "${CLAVE_DESINSTALAR}" "EstimatedSize" $0

  ; Studies open with the program by double-click.
  WriteRegStr SHCTX "Software\Classes\.w06" "" "${TIPO_ARCHIVO}"
  WriteRegStr SHCTX "Software\Classes\${TIPO_ARCHIVO}" "" "Estudio de estabilidad"
  WriteRegStr SHCTX "Software\Classes\${TIPO_ARCHIVO}\DefaultIcon" "" "$INSTDIR\estabilidad.exe,0"
  WriteRegStr SHCTX "Software\Classes\${TIPO_ARCHIVO}\shell\open\command" "" '"$INSTDIR\estabilidad.exe" "%1"'
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Function un.onInit
  SetRegView 64
  ; The uninstaller removes what its own installation wrote: the entry under
  ; HKLM names this folder only when it was installed for every user.
  ; (compared in their short forms: the uninstaller may be handed either)
  StrCpy $TodosLosUsuarios 0
  ReadRegStr $0 HKLM "${CLAVE_DESINSTALAR}" "InstallLocation"
  ${If} $0 != ""
    GetFullPathName /SHORT $1 $0
    GetFullPathName /SHORT $2 $INSTDIR
    ${If} $1 != ""
    ${AndIf} $1 == $2
      StrCpy $TodosLosUsuarios 1
    ${EndIf}
  ${EndIf}
  !insertmacro Contexto $TodosLosUsuarios
FunctionEnd

Section "Uninstall"
  !include "${QUITAR}"
  Delete "$INSTDIR\desinstalar.exe"
  ; Folders are removed only when empty: a study kept there stays.
  RMDir "$INSTDIR"
  Delete "${ACCESO}"

  ; .w06 is left to another program that has taken it since.
  ReadRegStr $0 SHCTX "Software\Classes\.w06" ""
  ${If} $0 == "${TIPO_ARCHIVO}"
    DeleteRegValue SHCTX "Software\Classes\.w06" ""
    DeleteRegKey /ifempty SHCTX "Software\Classes\.w06"
  ${EndIf}
  DeleteRegKey SHCTX "Software\Classes\${TIPO_ARCHIVO}"
  DeleteRegKey SHCTX "${CLAVE_DESINSTALAR}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
