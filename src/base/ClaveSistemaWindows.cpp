#include "base/ClaveSistema.h"

#include "base/ArchivosPlataforma.h"

#include <cwchar>
#include <system_error>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#define SECURITY_WIN32
#include <security.h>

namespace {

// Why Windows refused the logon, in Spanish.
std::string MotivoWindows(DWORD error) {
    switch (error) {
    case ERROR_LOGON_FAILURE: return "contraseña incorrecta";
    case ERROR_ACCOUNT_RESTRICTION: return "la cuenta no admite esta comprobación (¿no tiene contraseña?)";
    case ERROR_ACCOUNT_DISABLED: return "la cuenta del usuario está desactivada";
    case ERROR_ACCOUNT_EXPIRED: return "la cuenta del usuario caducó";
    case ERROR_PASSWORD_EXPIRED: return "la contraseña caducó: cámbiela antes de firmar";
    case ERROR_ACCOUNT_LOCKED_OUT: return "la cuenta del usuario está bloqueada";
    default: break;
    }
    return "el sistema no aceptó la comprobación (" + std::system_category().message(static_cast<int>(error)) + ")";
}

// The account's domain (or the computer, for a local account) from the
// running user's "DOMINIO\\usuario" name.
std::wstring DominioDe(const std::wstring& nombre) {
    wchar_t completo[512] = {};
    ULONG largo = 512;
    if (!GetUserNameExW(NameSamCompatible, completo, &largo)) return L".";
    const std::wstring sam(completo);
    const std::size_t barra = sam.find(L'\\');
    if (barra != std::wstring::npos && _wcsicmp(sam.substr(barra + 1).c_str(), nombre.c_str()) == 0)
        return sam.substr(0, barra);
    return L".";
}

}  // namespace

Resultado<> CompruebaClaveSistema(const std::string&, const std::string& usuario, std::string_view clave) {
    if (usuario.empty()) return Falla("no se sabe quién ejecuta el programa");
    if (clave.empty()) return Falla("falta la contraseña");
    const std::wstring nombre = RutaDesdeUtf8(usuario).wstring();
    const std::wstring dominio = DominioDe(nombre);
    // The password in UTF-16, wiped after the call.
    const int n = MultiByteToWideChar(CP_UTF8, 0, clave.data(), static_cast<int>(clave.size()), nullptr, 0);
    std::vector<wchar_t> ancha(static_cast<std::size_t>(n) + 1, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, clave.data(), static_cast<int>(clave.size()), ancha.data(), n);
    HANDLE token = nullptr;
    const BOOL bien = LogonUserW(nombre.c_str(), dominio.c_str(), ancha.data(), LOGON32_LOGON_NETWORK,
                                 LOGON32_PROVIDER_DEFAULT, &token);
    const DWORD error = GetLastError();
    BorraMemoria(ancha.data(), ancha.size() * sizeof(wchar_t));
    if (!bien) return Falla(MotivoWindows(error));
    CloseHandle(token);
    return Exito();
}

// (SecureZeroMemory is an inline function of the headers that MinGW may leave
// as a call to a symbol no library exports: the same volatile stores here.)
void BorraMemoria(void* memoria, std::size_t largo) {
    volatile unsigned char* p = static_cast<volatile unsigned char*>(memoria);
    while (largo-- > 0) *p++ = 0;
}
