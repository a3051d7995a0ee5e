#pragma once
// libcurl state of a request in flight (internal to the web client).
#include <curl/curl.h>

#include <chrono>
#include <cstddef>
#include <string>

#include "engine/platform/web/WebRequest.h"

namespace engine::platform {

struct WebRequest::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    int fileFd = -1;  // temporary output file of a GET into a file
    std::string tempPath;
    bool writeFailed = false;
    int writeErrno = 0;
    bool posting = false;  // the current hop sends the POST body
    bool bodyTooLarge = false;
    size_t received = 0;  // body bytes of the current answer
    int redirects = 0;
    bool sameOrigin = true;                         // the current hop goes to the URL's own origin
    std::chrono::steady_clock::time_point started;  // wall clock at Send: timeouts are real time

    ~Transfer();
};

}  // namespace engine::platform
