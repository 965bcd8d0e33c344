/*
 * Supplies the defaults a concrete task may override: it can start for any worker, starting
 * records it on the worker, and a put-down is ignored.
 */
#include "modes/gathering/worker_task_base.h"

#include "modes/gathering/worker_behaviour.h"

namespace game {

bool WorkerTask_Base::CanStart(WorkerBehaviour&) { return true; }

void WorkerTask_Base::StartTask(WorkerBehaviour& worker) { worker.active_task.Reset(this); }

void WorkerTask_Base::OnPutDown(WorkerBehaviour&) {}

}  // namespace game
