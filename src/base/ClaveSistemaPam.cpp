/*
 * Asks PAM whether the password is right and the account may be used. CompruebaClaveSistema starts
 * a PAM transaction and gives it Conversacion with a pointer to the password; the PAM modules call
 * that function back while pam_authenticate or pam_acct_mgmt runs. The resulting code is turned
 * into a Spanish reason by MotivoPam before pam_end closes the handle, because pam_strerror takes
 * that handle.
 */
#include "base/ClaveSistema.h"

#include <cstdlib>
#include <cstring>
#include <security/pam_appl.h>

namespace {

// The password for the PAM conversation; the responses it makes are freed
// (and wiped) by the module that asked.
struct DatosConversacion {
    // A view, not a copy: the caller's bytes must stay in place until the PAM calls are over.
    std::string_view clave;
};

// Goes over all n entries, filled or not; those without an answer hold null and are skipped.
void LiberaRespuestas(struct pam_response* respuestas, int n) {
    for (int i = 0; i < n; ++i)
        if (respuestas[i].resp != nullptr) {
            BorraMemoria(respuestas[i].resp, std::strlen(respuestas[i].resp));
            std::free(respuestas[i].resp);
        }
    std::free(respuestas);
}

// Answers a hidden prompt (the password) with the password; any prompt that
// asks for a visible answer is refused, and information messages are ignored
// (they are never shown or logged).
int Conversacion(int n, const struct pam_message** mensajes, struct pam_response** respuestas, void* datos) {
    if (n <= 0 || n > PAM_MAX_NUM_MSG || respuestas == nullptr) return PAM_CONV_ERR;
    const auto* conversacion = static_cast<const DatosConversacion*>(datos);
    // calloc leaves each resp null, so information messages need no answer and LiberaRespuestas
    // can run at any point of the loop.
    auto* r = static_cast<struct pam_response*>(std::calloc(static_cast<std::size_t>(n), sizeof(struct pam_response)));
    if (r == nullptr) return PAM_BUF_ERR;
    for (int i = 0; i < n; ++i) {
        switch (mensajes[i]->msg_style) {
        case PAM_PROMPT_ECHO_OFF: {
            const std::string_view clave = conversacion->clave;
            // The extra byte is for the terminator, which PAM expects and a string_view does not
            // promise.
            r[i].resp = static_cast<char*>(std::malloc(clave.size() + 1));
            if (r[i].resp == nullptr) {
                LiberaRespuestas(r, n);
                return PAM_BUF_ERR;
            }
            std::memcpy(r[i].resp, clave.data(), clave.size());
            r[i].resp[clave.size()] = '\0';
            break;
        }
        case PAM_ERROR_MSG:
        case PAM_TEXT_INFO:
            break;
        default:
            // *respuestas has not been set yet, so PAM will not free this array; it has to be
            // released here, with any password copies already made.
            LiberaRespuestas(r, n);
            return PAM_CONV_ERR;
        }
    }
    *respuestas = r;
    return PAM_SUCCESS;
}

std::string MotivoPam(pam_handle_t* h, int codigo) {
    switch (codigo) {
    case PAM_AUTH_ERR: return "contraseña incorrecta";
    case PAM_USER_UNKNOWN: return "el sistema no conoce al usuario";
    case PAM_MAXTRIES: return "demasiados intentos";
    case PAM_ACCT_EXPIRED: return "la cuenta del usuario caducó";
    case PAM_NEW_AUTHTOK_REQD: return "la contraseña caducó: cámbiela antes de firmar";
    case PAM_PERM_DENIED: return "el sistema no permite al usuario esta comprobación";
    case PAM_CRED_INSUFFICIENT: return "el programa no tiene permiso para comprobar la contraseña";
    case PAM_AUTHINFO_UNAVAIL: return "el servicio de contraseñas no está disponible";
    default: break;
    }
    const char* texto = h != nullptr ? pam_strerror(h, codigo) : nullptr;
    return std::string("el sistema no aceptó la comprobación (") + (texto ? texto : "PAM") + ")";
}

}  // namespace

Resultado<> CompruebaClaveSistema(const std::string& servicioPam, const std::string& usuario, std::string_view clave) {
    if (usuario.empty()) return Falla("no se sabe quién ejecuta el programa");
    if (clave.empty()) return Falla("falta la contraseña");
    DatosConversacion datos{clave};
    // PAM keeps the pointer to datos for its callbacks, so datos must live until pam_end.
    const struct pam_conv conversacion = {Conversacion, &datos};
    pam_handle_t* h = nullptr;
    int codigo = pam_start(servicioPam.c_str(), usuario.c_str(), &conversacion, &h);
    if (codigo != PAM_SUCCESS) {
        if (h != nullptr) pam_end(h, codigo);
        return Falla("no se pudo iniciar PAM con el servicio '" + servicioPam + "'");
    }
    // PAM_DISALLOW_NULL_AUTHTOK makes an account without a password fail instead of passing.
    codigo = pam_authenticate(h, PAM_SILENT | PAM_DISALLOW_NULL_AUTHTOK);
    // Reached only with a correct password: an expired account or password is still refused here.
    if (codigo == PAM_SUCCESS) codigo = pam_acct_mgmt(h, PAM_SILENT | PAM_DISALLOW_NULL_AUTHTOK);
    Resultado<> resultado = Exito();
    if (codigo != PAM_SUCCESS) resultado = Falla(MotivoPam(h, codigo));
    pam_end(h, codigo);
    return resultado;
}

void BorraMemoria(void* memoria, std::size_t largo) { explicit_bzero(memoria, largo); }
