#include "json.h"

namespace wembjson
{

json::json() : std::ostream(nullptr)
{
    rdbuf(&m_buffer);
}

pObject json::get_object()
{
    return m_buffer.get_object();
}

} // namespace wembjson
