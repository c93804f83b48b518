/*
 * Names the supported request methods and declares their text form.
 */
#pragma once

namespace QF::Web {

enum class HttpMethod { Get = 0, Post = 1, Put = 2 };

const char* ToString(HttpMethod method);

}  // namespace QF::Web
