#include "commandline/system_error.h"

#include <cerrno>

namespace vevuvi {

std::string DescribeSystemError(int code) {
  switch (code) {
    case ENOENT: return "no existeix";
    case ENOTDIR: return "no és una carpeta";
    case EISDIR: return "és una carpeta";
    case EACCES:
    case EPERM: return "no hi teniu permís";
    case EROFS: return "el sistema de fitxers és només de lectura";
    case ENOSPC: return "no queda espai al disc";
#ifdef EDQUOT
    case EDQUOT: return "s'ha exhaurit la quota de disc";
#endif
    case EFBIG: return "el fitxer passaria de la mida màxima permesa";
    case ENAMETOOLONG: return "el nom és massa llarg";
    case ELOOP: return "hi ha massa enllaços simbòlics encadenats";
    case EMFILE:
    case ENFILE: return "hi ha massa fitxers oberts";
    case EIO: return "error d'entrada o sortida del dispositiu";
    case EXDEV: return "el fitxer i la carpeta són en sistemes de fitxers diferents";
    case EBUSY: return "el fitxer és ocupat";
    case ETXTBSY: return "el fitxer és un programa en execució";
    case EPIPE: return "la sortida s'ha tancat";
    case ENOMEM: return "no hi ha prou memòria";
    case EINVAL: return "el sistema no admet l'operació en aquest fitxer";
    case 0: return "error desconegut";
    default: return "error del sistema número " + std::to_string(code);
  }
}

}  // namespace vevuvi
