#pragma once
// The data-state service: a DataState in memory, filled lazily from the preferences store on the
// first read of a path, and written through to the store on request. Started by the start-up queue
// (order -667, bound to IDataStateService) and reachable through Instance().
#include <memory>

#include "foundation/Initialization/IInitializableService.h"
#include "foundation/State/DataState.h"
#include "foundation/State/IDataStateService.h"

namespace Modules::General {

class DataStateService : public IDataStateService,
                         public InitializationQueue::IInitializableService,
                         public std::enable_shared_from_this<DataStateService> {
public:
    // The cached service, else the registered one, else a new one that is registered.
    static std::shared_ptr<IDataStateService> Instance();

    DataStateService() = default;

    void Remove(const std::string& path) override;
    void AddListener(const std::string& valueName, UpdateCallback callback) override;
    void RemoveListener(const std::string& valueName) override;
    std::any GetValue(const std::string& path, const ValueType& type, const std::any& defaultValue) override;
    bool TryGetValue(const std::string& path, const std::type_info& type, std::any& value) override;
    void SetValue(const std::string& path, const ValueType& type, const std::any& value, bool writeToPrefs) override;

    void InitializeService(Trellon::Ioc::IServiceContainer& container, CompleteCallback onCompleteCallback,
                           ErrorCallback onErrorCallback) override;

private:
    std::any ReadFromPrefs(const std::string& path, const ValueType& type, const std::any& defaultValue);
    static void WriteToPrefs(const std::string& path, const ValueType& type, const std::any& value);

    DataState state;
};

ENGINE_DECLARE_TYPE(DataStateService);

}  // namespace Modules::General
