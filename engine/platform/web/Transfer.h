#pragma once
// libcurl state of a request in flight (internal to the web client).
#include <curl/curl.h>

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
    double startSeconds = 0.0;  // engine clock at Send

    ~Transfer();
};

}  // namespace engine::platform
