/*
 * Keeps blocking account calls off the main thread. Each method moves its arguments into a worker
 * job, makes the matching AccountApi call there, then posts the error and any result to the main
 * thread, where the callback runs. The jobs share only the const api object. Nothing here orders
 * or cancels requests, so a call that depends on another should be started from the first one's
 * callback.
 */
#include "engine/cloud/AccountClient.h"

#include "engine/tasks/Dispatcher.h"

namespace engine {

AccountClient::AccountClient(AccountEndpoint endpoint)
    : api(std::make_shared<const AccountApi>(std::move(endpoint))) {}

void AccountClient::LoginWithDevice(std::string deviceId, AccountLoginRequest request,
                                    LoginCallback onResult) const {
  // The job owns everything it uses, because this method returns before the work is done. It
  // captures the api pointer and not this, so the client may be destroyed meanwhile.
  Dispatcher::RunOnWorker(
      [api = api, deviceId = std::move(deviceId), request, onResult = std::move(onResult)] {
        AccountLogin login;
        AccountError error = api->LoginWithDevice(deviceId, request, login);
        // onResult is copied because captures are const inside this lambda; error and login are
        // locals and can be moved.
        Dispatcher::PostToMain([onResult, error = std::move(error), login = std::move(login)] {
          if (onResult) onResult(error, login);
        });
      });
}

void AccountClient::LoginWithPassword(std::string userName, std::string password, AccountLoginRequest request,
                                      LoginCallback onResult) const {
  Dispatcher::RunOnWorker([api = api, userName = std::move(userName), password = std::move(password), request,
                           onResult = std::move(onResult)] {
    AccountLogin login;
    AccountError error = api->LoginWithPassword(userName, password, request, login);
    // Posted on failure as well, with a login left at its defaults, so the callback must look at
    // the error first.
    Dispatcher::PostToMain([onResult, error = std::move(error), login = std::move(login)] {
      if (onResult) onResult(error, login);
    });
  });
}

void AccountClient::AddUserNamePassword(std::string sessionToken, std::string userName, std::string password,
                                        std::string email, DoneCallback onResult) const {
  Dispatcher::RunOnWorker([api = api, sessionToken = std::move(sessionToken), userName = std::move(userName),
                           password = std::move(password), email = std::move(email),
                           onResult = std::move(onResult)] {
    AccountError error = api->AddUserNamePassword(sessionToken, userName, password, email);
    Dispatcher::PostToMain([onResult, error = std::move(error)] {
      if (onResult) onResult(error);
    });
  });
}

void AccountClient::GetUserData(std::string sessionToken, std::optional<std::int64_t> accountId,
                                RecordsCallback onResult) const {
  Dispatcher::RunOnWorker(
      [api = api, sessionToken = std::move(sessionToken), accountId, onResult = std::move(onResult)] {
        AccountRecords records;
        // records stays empty on failure; only the error tells that from an account with no data.
        AccountError error = api->GetUserData(sessionToken, accountId, records);
        Dispatcher::PostToMain([onResult, error = std::move(error), records = std::move(records)] {
          if (onResult) onResult(error, records);
        });
      });
}

void AccountClient::UpdateUserData(std::string sessionToken, AccountRecords records, DoneCallback onResult,
                                   std::optional<std::int64_t> accountId) const {
  // The records are a snapshot: changes the caller makes to its own map afterwards do not reach
  // the request.
  Dispatcher::RunOnWorker([api = api, sessionToken = std::move(sessionToken), records = std::move(records),
                           accountId, onResult = std::move(onResult)] {
    AccountError error = api->UpdateUserData(sessionToken, records, accountId);
    Dispatcher::PostToMain([onResult, error = std::move(error)] {
      if (onResult) onResult(error);
    });
  });
}

}  // namespace engine
